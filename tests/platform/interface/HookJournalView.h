/*
 * Lets tests compare the hook calls of one or more views as a single ordered list. The hooks pass
 * through _Note(), which appends to a vector the caller owns, so views sharing it show their order
 * relative to each other. The vector must outlive the views, because the destructor writes to it
 * too; a NULL journal turns the notes off.
 */
#ifndef HOOK_JOURNAL_VIEW_H
#define HOOK_JOURNAL_VIEW_H

#include <Message.h>
#include <View.h>

#include <string>
#include <vector>

// A plain view that writes every hook it sees into a shared journal as
// "<name>:<hook>", and keeps the codes of the messages it receives.
class HookJournalView : public BView {
public:
	HookJournalView(BRect frame, const char* name, uint32 resizingMode,
		uint32 flags, std::vector<std::string>* journal)
		:
		BView(frame, name, resizingMode, flags),
		fJournal(journal)
	{
	}

	~HookJournalView() override { _Note("deleted"); }

	void AttachedToWindow() override { _Note("attached"); }
	void AllAttached() override { _Note("allAttached"); }
	void DetachedFromWindow() override { _Note("detached"); }
	void AllDetached() override { _Note("allDetached"); }

	void FrameResized(float width, float height) override
	{
		// The casts drop fractions, so a width of 99.5 is written as 99.
		_Note("resized " + std::to_string(static_cast<int>(width)) + "x"
			+ std::to_string(static_cast<int>(height)));
		BView::FrameResized(width, height);
	}

	void FrameMoved(BPoint where) override
	{
		_Note("moved " + std::to_string(static_cast<int>(where.x)) + ","
			+ std::to_string(static_cast<int>(where.y)));
	}

	void MessageReceived(BMessage* message) override
	{
		received.push_back(message->what);
		// Other codes stop here, so a test decides by the code whether the base class sees a
		// message.
		if (message->what == 'fwd ')
			BView::MessageReceived(message);
	}

	std::vector<uint32> received;

private:
	void _Note(const std::string& hook)
	{
		if (fJournal != NULL)
			fJournal->push_back(std::string(Name()) + ":" + hook);
	}

	std::vector<std::string>* fJournal;
};

#endif
