/*
 * Keeps the range and value as floats and mirrors them, rounded, in a QScrollBar. Changes by the
 * program are clamped, stored and pushed to the widget by _ApplyToWidget; changes by the user
 * arrive in _WidgetValueChanged. Both paths end in ValueChanged when the value really changed, and
 * that tells a parent BScrollView.
 */
#include "ScrollBar.h"

#include "ScrollView.h"

#include <QScrollBar>

#include <algorithm>
#include <math.h>


static int
whole(float value)
{
	return static_cast<int>(lroundf(value));
}


BScrollBar::BScrollBar(BRect frame, const char* name, BView* target, float min, float max,
	orientation direction)
	:
	BView(frame, name, direction == B_VERTICAL
			? B_FOLLOW_TOP_BOTTOM | B_FOLLOW_RIGHT : B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM,
		B_WILL_DRAW | B_FRAME_EVENTS,
		new QScrollBar(direction == B_VERTICAL ? Qt::Vertical : Qt::Horizontal)),
	fTarget(target),
	fMin(min),
	fMax(std::max(min, max)),
	fValue(min),
	fSmallStep(1),
	fLargeStep(10),
	fProportion(0),
	fOrientation(direction),
	fUpdating(false)
{
	QScrollBar* bar = _Bar();
	bar->setFocusPolicy(Qt::NoFocus);
	QObject::connect(bar, &QScrollBar::valueChanged, bar,
		[this](int value) { _WidgetValueChanged(value); });
	_ApplyToWidget();
}


BScrollBar::~BScrollBar()
{
	// Keeps the widget from calling into this object while it is being torn down.
	_Bar()->blockSignals(true);
}


QScrollBar*
BScrollBar::_Bar() const
{
	return static_cast<QScrollBar*>(NativeWidget());
}


void
BScrollBar::ValueChanged(float newValue)
{
	(void)newValue;
	BScrollView* scrollView = dynamic_cast<BScrollView*>(Parent());
	if (scrollView != NULL)
		scrollView->_TargetScrolled();
}


void
BScrollBar::SetValue(float value)
{
	// Clamping comes before the comparison, so asking for more than the maximum while already
	// there does nothing.
	value = std::clamp(value, fMin, fMax);
	if (value == fValue)
		return;
	fValue = value;
	_ApplyToWidget();
	ValueChanged(fValue);
}


void
BScrollBar::SetRange(float min, float max)
{
	fMin = min;
	// The maximum is never below the minimum, as std::clamp requires.
	fMax = std::max(min, max);
	float value = std::clamp(fValue, fMin, fMax);
	bool changed = value != fValue;
	fValue = value;
	_ApplyToWidget();
	if (changed)
		ValueChanged(fValue);
	else {
		// The target's content grows or shrinks with the range.
		BScrollView* scrollView = dynamic_cast<BScrollView*>(Parent());
		if (scrollView != NULL)
			scrollView->_TargetScrolled();
	}
}


void
BScrollBar::GetRange(float* min, float* max) const
{
	if (min != NULL)
		*min = fMin;
	if (max != NULL)
		*max = fMax;
}


void
BScrollBar::SetSteps(float smallStep, float largeStep)
{
	// A step of 0 can be stored, but the widget is given at least 1.
	fSmallStep = std::max(0.0f, smallStep);
	fLargeStep = std::max(0.0f, largeStep);
	_ApplyToWidget();
}


void
BScrollBar::GetSteps(float* smallStep, float* largeStep) const
{
	if (smallStep != NULL)
		*smallStep = fSmallStep;
	if (largeStep != NULL)
		*largeStep = fLargeStep;
}


void
BScrollBar::SetProportion(float proportion)
{
	// A proportion of 0 counts as not set, and the page size then comes from the target.
	fProportion = std::clamp(proportion, 0.0f, 1.0f);
	_ApplyToWidget();
}


void
BScrollBar::SetTarget(BView* target)
{
	fTarget = target;
	// The page size may depend on the target's bounds, so it is worked out again.
	_ApplyToWidget();
}


void
BScrollBar::GetPreferredSize(float* width, float* height)
{
	if (width != NULL)
		*width = fOrientation == B_VERTICAL ? B_V_SCROLL_BAR_WIDTH : Bounds().Width();
	if (height != NULL)
		*height = fOrientation == B_VERTICAL ? Bounds().Height() : B_H_SCROLL_BAR_HEIGHT;
}


void
BScrollBar::_ApplyToWidget()
{
	QScrollBar* bar = _Bar();
	// Setting the range or value can emit valueChanged at once. Without this flag the rounded
	// number would come back and replace the exact one, turning 2.4 into 2.
	fUpdating = true;
	bar->setRange(whole(fMin), whole(fMax));
	bar->setSingleStep(std::max(1, whole(fSmallStep)));

	// The slider shows how much of the whole is visible: from the
	// proportion when one is set, else from the target's visible extent.
	float page = fLargeStep;
	// Qt draws the slider as page / (range + page) of the track, and solving that for the page
	// gives the formula below. With a range of 300 and a proportion of 0.25 the page is 75 / 0.75
	// = 100, and 100 / 400 is 0.25 again.
	float range = fMax - fMin;
	if (fProportion > 0 && fProportion < 1)
		page = fProportion * range / (1 - fProportion);
	else if (fProportion <= 0 && fTarget != NULL) {
		BRect visible = fTarget->Bounds();
		// Bounds from 0 to 99 cover 100 pixels, hence the added 1.
		page = (fOrientation == B_VERTICAL ? visible.Height() : visible.Width()) + 1;
	}
	bar->setPageStep(std::max(1, whole(page)));
	bar->setValue(whole(fValue));
	fUpdating = false;
}


void
BScrollBar::_WidgetValueChanged(int value)
{
	if (fUpdating)
		return;
	// The widget's rounded limits can lie outside the real ones: a maximum of 10.6 lets it report
	// 11, which is brought back to 10.6.
	float newValue = std::clamp(static_cast<float>(value), fMin, fMax);
	if (newValue == fValue)
		return;
	fValue = newValue;
	ValueChanged(fValue);
}
