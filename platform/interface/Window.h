#ifndef _WINDOW_H
#define _WINDOW_H

#include <InterfaceDefs.h>
#include <Looper.h>
#include <Point.h>
#include <Rect.h>
#include <SupportDefs.h>

#include <vector>

class BMessage;
class BView;
class QShortcut;
class QWidget;
class WindowWidget;

enum window_type {
	B_UNTYPED_WINDOW = 0,
	B_TITLED_WINDOW = 1,
	B_MODAL_WINDOW = 3,
	B_DOCUMENT_WINDOW = 11,
	B_BORDERED_WINDOW = 20,
	B_FLOATING_WINDOW = 21
};

enum window_look {
	B_BORDERED_WINDOW_LOOK = 20,
	B_NO_BORDER_WINDOW_LOOK = 19,
	B_TITLED_WINDOW_LOOK = 1,
	B_DOCUMENT_WINDOW_LOOK = 11,
	B_MODAL_WINDOW_LOOK = 3,
	B_FLOATING_WINDOW_LOOK = 7
};

enum window_feel {
	B_NORMAL_WINDOW_FEEL = 0,
	B_MODAL_SUBSET_WINDOW_FEEL = 2,
	B_MODAL_APP_WINDOW_FEEL = 1,
	B_MODAL_ALL_WINDOW_FEEL = 3,
	B_FLOATING_SUBSET_WINDOW_FEEL = 5,
	B_FLOATING_APP_WINDOW_FEEL = 4,
	B_FLOATING_ALL_WINDOW_FEEL = 6
};

// Window flags.
enum {
	B_NOT_MOVABLE = 0x00000001,
	B_NOT_CLOSABLE = 0x00000020,
	B_NOT_ZOOMABLE = 0x00000040,
	B_NOT_MINIMIZABLE = 0x00004000,
	B_NOT_RESIZABLE = 0x00000002,
	B_NOT_H_RESIZABLE = 0x00008000,
	B_NOT_V_RESIZABLE = 0x00010000,
	B_AVOID_FRONT = 0x00000080,
	B_AVOID_FOCUS = 0x00002000,
	B_WILL_ACCEPT_FIRST_CLICK = 0x00000010,
	B_OUTLINE_RESIZE = 0x00001000,
	B_NO_WORKSPACE_ACTIVATION = 0x00000100,
	B_NOT_ANCHORED_ON_ACTIVATE = 0x00020000,
	B_ASYNCHRONOUS_CONTROLS = 0x00080000,
	B_QUIT_ON_WINDOW_CLOSE = 0x00100000,
	B_AUTO_UPDATE_SIZE_LIMITS = 0x00200000,
	B_CLOSE_ON_ESCAPE = 0x00400000
};

// A window on the desktop. Frame() is its content area in screen
// coordinates; the title bar and border lie outside it. The window is a
// looper: its views' messages and its own are handled from its queue.
// Closing it from the title bar asks QuitRequested() and, if that agrees,
// calls Quit(), which hides the window and deletes it.
class BWindow : public BLooper {
public:
	BWindow(BRect frame, const char* title, window_type type, uint32 flags,
		uint32 workspace = B_CURRENT_WORKSPACE);
	virtual ~BWindow();

	// Hooks
	virtual void MessageReceived(BMessage* message);
	virtual void DispatchMessage(BMessage* message, BHandler* handler);
	virtual bool QuitRequested();
	virtual void Quit();
	virtual void WindowActivated(bool active);
	virtual void FrameMoved(BPoint newPosition);
	virtual void FrameResized(float newWidth, float newHeight);

	// Views
	void AddChild(BView* child, BView* before = NULL);
	bool RemoveChild(BView* child);
	int32 CountChildren() const;
	BView* ChildAt(int32 index) const;
	BView* FindView(const char* name) const;
	BView* CurrentFocus() const;

	// Placement
	BRect Frame() const;
	BRect Bounds() const;
	void MoveBy(float dx, float dy);
	void MoveTo(BPoint where);
	void MoveTo(float x, float y);
	void ResizeBy(float dx, float dy);
	void ResizeTo(float width, float height);
	void CenterOnScreen();
	// Limits on Bounds().Width() and Bounds().Height().
	void SetSizeLimits(float minWidth, float maxWidth, float minHeight, float maxHeight);
	void GetSizeLimits(float* minWidth, float* maxWidth, float* minHeight,
		float* maxHeight) const;

	// Showing. Hide() and Show() nest like a view's; the first Show()
	// also makes the window the active one.
	virtual void Show();
	virtual void Hide();
	bool IsHidden() const { return fHiddenLevel > 0; }
	bool IsActive() const;
	void Activate(bool active = true);
	void Minimize(bool minimize);

	const char* Title() const;
	void SetTitle(const char* title);
	window_type Type() const { return fType; }
	uint32 Flags() const { return fFlags; }
	status_t SetFlags(uint32 flags);
	uint32 Workspaces() const { return fWorkspace; }

	// Keyboard shortcuts. B_COMMAND_KEY is implied, as on the platform;
	// letters match in either case. The window takes ownership of the
	// message and posts a copy to the target (the window when NULL).
	void AddShortcut(uint32 key, uint32 modifiers, BMessage* message);
	void AddShortcut(uint32 key, uint32 modifiers, BMessage* message, BHandler* target);
	void RemoveShortcut(uint32 key, uint32 modifiers);
	bool HasShortcut(uint32 key, uint32 modifiers) const;

	// The desktop widget of the window.
	QWidget* NativeWidget() const;

private:
	friend class WindowWidget;

	// Called by the window's widget.
	void _WidgetResized(int width, int height);
	void _WidgetMoved();
	void _WidgetActivationChanged(bool active);
	void _WidgetCloseRequested();
	struct Shortcut {
		uint32 key;
		uint32 modifiers;
		BMessage* message;
		int32 targetToken;
		QShortcut* shortcut;
	};

	void _ApplySizeLimits();
	void _ApplyFlags();
	Shortcut* _FindShortcut(uint32 key, uint32 modifiers);
	const Shortcut* _FindShortcut(uint32 key, uint32 modifiers) const;
	void _ShortcutActivated(uint32 key, uint32 modifiers);
	void _ActivateViews(BView* view, bool active);
	BView* _ViewOfWidget(BView* view, const QWidget* widget) const;

	WindowWidget* fWidget;
	BView* fTopView;
	std::vector<Shortcut> fShortcuts;
	window_type fType;
	uint32 fFlags;
	uint32 fWorkspace;
	float fMinWidth;
	float fMaxWidth;
	float fMinHeight;
	float fMaxHeight;
	int32 fHiddenLevel;
	BPoint fPosition;
	bool fShownOnce;
	bool fActive;
};

#endif
