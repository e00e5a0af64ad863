#ifndef _STRING_VIEW_H
#define _STRING_VIEW_H

#include <InterfaceDefs.h>
#include <View.h>

class QLabel;

// One line of text that the user cannot change.
class BStringView : public BView {
public:
	BStringView(BRect frame, const char* name, const char* text,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = B_WILL_DRAW);
	virtual ~BStringView();

	void SetText(const char* text);
	const char* Text() const { return fText; }
	// A text wider than the view is cut with an ellipsis (B_TRUNCATE_END,
	// _BEGINNING or _MIDDLE); B_NO_TRUNCATION, the default, clips it.
	void SetTruncation(uint32 mode);
	uint32 Truncation() const { return fTruncation; }
	void SetAlignment(alignment flag);
	alignment Alignment() const { return fAlignment; }

	virtual void SetFont(const BFont* font, uint32 mask = B_FONT_ALL);
	virtual void SetHighColor(rgb_color color);
	using BView::SetHighColor;
	virtual void GetPreferredSize(float* width, float* height);

private:
	friend class StringViewResizeFilter;

	QLabel* _Label() const;
	void _ShowText();

	char* fText;
	alignment fAlignment;
	uint32 fTruncation;
};

#endif
