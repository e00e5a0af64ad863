#ifndef _SCROLL_BAR_H
#define _SCROLL_BAR_H

#include <InterfaceDefs.h>
#include <View.h>

class QScrollBar;

// The thickness of the platform's scroll bars.
#define B_V_SCROLL_BAR_WIDTH 14.0f
#define B_H_SCROLL_BAR_HEIGHT 14.0f

// A scroll bar whose value is how far its target is scrolled.
class BScrollBar : public BView {
public:
	BScrollBar(BRect frame, const char* name, BView* target, float min, float max,
		orientation direction);
	virtual ~BScrollBar();

	// Called whenever the value changes, by the user or by SetValue.
	virtual void ValueChanged(float newValue);

	void SetValue(float value);
	float Value() const { return fValue; }
	// The value is clamped to the new range.
	void SetRange(float min, float max);
	void GetRange(float* min, float* max) const;
	void SetSteps(float smallStep, float largeStep);
	void GetSteps(float* smallStep, float* largeStep) const;
	// The share of the whole that the visible part shows, 0 to 1.
	void SetProportion(float proportion);
	float Proportion() const { return fProportion; }

	void SetTarget(BView* target);
	BView* Target() const { return fTarget; }
	orientation Orientation() const { return fOrientation; }

	virtual void GetPreferredSize(float* width, float* height);

private:
	friend class BScrollView;

	QScrollBar* _Bar() const;
	void _ApplyToWidget();
	void _WidgetValueChanged(int value);

	BView* fTarget;
	float fMin;
	float fMax;
	float fValue;
	float fSmallStep;
	float fLargeStep;
	float fProportion;
	orientation fOrientation;
	// Set while the widget is being brought in line with the values.
	bool fUpdating;
};

#endif
