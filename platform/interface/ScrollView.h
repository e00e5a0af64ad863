#ifndef _SCROLL_VIEW_H
#define _SCROLL_VIEW_H

#include <InterfaceDefs.h>
#include <View.h>

class BScrollBar;
class QFrame;
class QObject;
class QWidget;

// A frame around a target view, with scroll bars that scroll it. It takes
// the target's place: its frame is the target's frame grown by the bars
// and the border, and the target becomes its child. The target keeps its
// frame as the visible area; the scroll bars move its content.
class BScrollView : public BView {
public:
	BScrollView(const char* name, BView* target,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP, uint32 flags = 0,
		bool horizontal = false, bool vertical = false,
		border_style border = B_FANCY_BORDER);
	virtual ~BScrollView();

	BScrollBar* ScrollBar(orientation direction) const;
	BView* Target() const { return fTarget; }
	virtual void SetBorder(border_style border);
	border_style Border() const { return fBorder; }

	virtual bool RemoveChild(BView* child);

	// Where the target's content stands: the scroll bars' values.
	BPoint ScrollOffset() const;

protected:
	virtual void AttachChildWidget(BView* child);
	virtual void PlaceChildWidget(BView* child);
	virtual void DetachChildWidget(BView* child);

private:
	friend class BScrollBar;

	static BRect _ComputeFrame(BView* target, bool horizontal, bool vertical,
		border_style border);
	static float _BorderSize(border_style border);
	QFrame* _Frame() const;
	void _TargetScrolled();
	void _PlaceTarget();
	void _ShowFocus(QWidget* focus);

	BView* fTarget;
	BScrollBar* fHorizontalBar;
	BScrollBar* fVerticalBar;
	QWidget* fViewport;
	QObject* fInputFilter;
	border_style fBorder;
};

#endif
