#ifndef PARTITIONS_PAGE_H
#define PARTITIONS_PAGE_H

#include <GraphicsDefs.h>
#include <String.h>

#include "WizardPageView.h"

class BScrollView;
class BTextView;
struct PartitionRecord;

extern const rgb_color kEvenRowColor;
extern const rgb_color kOddRowColor;

// Lists every partition found on the boot disk; the user ticks the ones that
// go into the boot menu and names them.
class PartitionsPage : public WizardPageView {
public:
								PartitionsPage(BMessage* settings, BRect frame,
									const char* name);
	virtual						~PartitionsPage();

	virtual	void				AttachedToWindow();
	virtual	void				MessageReceived(BMessage* message);
	virtual	void				FrameResized(float width, float height);
	virtual	void				PageCompleted();

	// What stands beside a name that the boot screen cannot show as typed.
	static	BString				NameWarning(const char* name);

private:
			void				_BuildUI();
			void				_Layout();
			void				_FillPartitionsView(BView* view);
			void				_PlaceColumns();
			void				_ComputeColumnWidths(int32& showWidth, int32& nameWidth,
									int32& typeWidth, int32& sizeWidth, int32& pathWidth);
			int32				_WarningWidth();
			int32				_BootSectorMarkWidth();
			void				_AddBootSectorMark(BView* row, BRect cell,
								const PartitionRecord& partition);
			BMessage*			_CreateControlMessage(uint32 what, int32 index);
			void				_UpdateNameWarning(int32 index);

			BTextView*			fDescription;
			BView*				fPartitions;
			BScrollView*		fScrollView;
			float				fContentWidth;
			float				fContentHeight;
};

#endif
