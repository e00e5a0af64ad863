#ifndef _VIEW_H
#define _VIEW_H

#include <Font.h>
#include <GraphicsDefs.h>
#include <Handler.h>
#include <InterfaceDefs.h>
#include <Point.h>
#include <Rect.h>
#include <SupportDefs.h>

#include <string>
#include <vector>

class BMessage;
class BWindow;
class QWidget;

// A rectangle of a window with a place in the window's view tree. The view
// keeps its frame itself, in its parent's coordinates, and places a desktop
// widget there. A control subclass brings its own widget through the
// protected constructor; a plain view makes an empty one that calls Draw().
class BView : public BHandler {
public:
	BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);
	virtual ~BView();

	// Hooks. AttachedToWindow runs parent first, once the whole tree being
	// attached belongs to the window (Window() and Looper() are set, so
	// SetTarget(this) works there); AllAttached runs children first.
	// FrameMoved and FrameResized run at once, for views in a window that
	// have B_FRAME_EVENTS, after the children have taken their new frames.
	virtual void AttachedToWindow();
	virtual void AllAttached();
	virtual void DetachedFromWindow();
	virtual void AllDetached();
	virtual void Draw(BRect updateRect);
	virtual void FrameMoved(BPoint newPosition);
	virtual void FrameResized(float newWidth, float newHeight);
	virtual void MessageReceived(BMessage* message);
	virtual void MouseDown(BPoint where);
	virtual void MouseUp(BPoint where);
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void MakeFocus(bool focus = true);
	virtual void WindowActivated(bool active);

	// The view tree
	virtual void AddChild(BView* child, BView* before = NULL);
	virtual bool RemoveChild(BView* child);
	bool RemoveSelf();
	int32 CountChildren() const { return static_cast<int32>(fChildren.size()); }
	BView* ChildAt(int32 index) const;
	BView* NextSibling() const;
	BView* PreviousSibling() const;
	// NULL for a view directly in a window or in no view at all.
	BView* Parent() const;
	BWindow* Window() const { return fWindow; }
	// Searches this view and every view below it.
	BView* FindView(const char* name) const;

	// Geometry: Frame() in the parent's coordinates, Bounds() in the view's own.
	BRect Frame() const { return fFrame; }
	BRect Bounds() const;
	void MoveBy(float dx, float dy);
	void MoveTo(BPoint where);
	void MoveTo(float x, float y);
	void ResizeBy(float dx, float dy);
	void ResizeTo(float width, float height);
	void ResizeTo(BSize size) { ResizeTo(size.width, size.height); }
	virtual void GetPreferredSize(float* width, float* height);
	virtual void ResizeToPreferred();
	BPoint ConvertToParent(BPoint point) const;
	BPoint ConvertFromParent(BPoint point) const;
	BRect ConvertToParent(BRect rect) const;
	BRect ConvertFromParent(BRect rect) const;
	BPoint ConvertToScreen(BPoint point) const;
	BPoint ConvertFromScreen(BPoint point) const;
	BRect ConvertToScreen(BRect rect) const;
	BRect ConvertFromScreen(BRect rect) const;

	uint32 ResizingMode() const { return fResizingMode; }
	virtual void SetResizingMode(uint32 mode) { fResizingMode = mode; }
	uint32 Flags() const { return fFlags; }
	virtual void SetFlags(uint32 flags) { fFlags = flags; }

	// Visibility nests: n Hide() calls take n Show() calls to undo.
	// IsHidden() reports the view's own state, not its parents'.
	virtual void Show();
	virtual void Hide();
	bool IsHidden() const { return fHiddenLevel > 0; }
	bool IsFocus() const;

	// Looks
	virtual void SetViewColor(rgb_color color);
	void SetViewColor(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255);
	rgb_color ViewColor() const { return fViewColor; }
	virtual void SetHighColor(rgb_color color) { fHighColor = color; }
	rgb_color HighColor() const { return fHighColor; }
	virtual void SetLowColor(rgb_color color) { fLowColor = color; }
	rgb_color LowColor() const { return fLowColor; }
	virtual void SetFont(const BFont* font, uint32 mask = B_FONT_ALL);
	void GetFont(BFont* font) const;
	float StringWidth(const char* string) const;
	void GetFontHeight(font_height* height) const;
	void Invalidate();
	void Invalidate(BRect rect);

	// Drawing, from Draw() alone: in the high colour, the string from its
	// baseline's left end in the view's font. Elsewhere they draw nothing.
	void FillRect(BRect rect);
	void DrawString(const char* string, BPoint where);
	// Shown while the pointer rests on the view, and told to assistive
	// tools as its description; NULL or "" takes it away.
	void SetToolTip(const char* text);
	const char* ToolTipText() const { return fToolTip.c_str(); }

	// What assistive tools (screen readers) call the view where its own
	// label does not say it, such as a check box without a label.
	void SetAccessibleName(const char* name);
	// What they read after the name, as a page's text after its heading.
	void SetAccessibleDescription(const char* description);
	// The view whose text labels this one, as a heading beside a radio
	// button: its first line names this view, the lines after describe it.
	void SetLabelledBy(BView* label);
	// This view's text tells more about `view`, as a partition's type does
	// about the check box that puts the partition in the menu: assistive
	// tools hear it in the description of `view`, after what that has of
	// its own, and take it for a part of `view` rather than a text of the
	// window by itself. NULL makes it a text by itself again.
	void SetDescribes(BView* view);

	// The desktop widget that shows this view. A plain view's widget paints
	// the view colour and calls Draw(); its mouse and key input arrives as
	// messages through the window's queue (MouseDown, MouseUp, KeyDown).
	QWidget* NativeWidget() const { return fWidget; }

protected:
	// For views shown by a widget of their own kind: the view takes
	// ownership of the widget and deletes it with itself. The widget must
	// have no parent; the view places and shows it.
	BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags,
		QWidget* nativeWidget);

	// How children's widgets enter this view's widget. The defaults put the
	// child's widget into NativeWidget() at the child's Frame(). A view whose
	// children live inside an inner widget (a scroll area's viewport, say)
	// overrides these three together.
	virtual void AttachChildWidget(BView* child);
	virtual void PlaceChildWidget(BView* child);
	virtual void DetachChildWidget(BView* child);

	// For views that show a text: it is a new one, which the view that it
	// describes tells from now on.
	void _TextChanged();

private:
	friend class BWindow;

	BView(const BView&) = delete;
	BView& operator=(const BView&) = delete;

	void _InitData(BRect frame, uint32 resizingMode, uint32 flags, QWidget* widget);
	void _SetFrame(BRect frame);
	void _PlaceWidget();
	void _SizeChanged(float dx, float dy);
	void _ParentResized(float dx, float dy);
	bool _WantsFrameEvents() const;
	void _Attach(BWindow* window);
	void _SetWindowOfTree(BWindow* window);
	void _CollectTree(std::vector<BView*>& parentsFirst, std::vector<BView*>& childrenFirst);
	void _Detach();
	void _UpdateWidgetVisibility();
	void _SetOwningWindow(BWindow* window) { fWindow = window; }
	void _TellDescription();

	BRect fFrame;
	uint32 fResizingMode;
	uint32 fFlags;
	BView* fParent;
	BWindow* fWindow;
	std::vector<BView*> fChildren;
	QWidget* fWidget;
	int32 fHiddenLevel;
	rgb_color fViewColor;
	rgb_color fHighColor;
	rgb_color fLowColor;
	BFont fFont;
	bool fIsTopView;
	std::string fToolTip;
	std::string fAccessibleDescription;
	BView* fDescribed;
	std::vector<BView*> fDescribers;
};

#endif
