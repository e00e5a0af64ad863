#ifndef _LOOPER_BRIDGE_H
#define _LOOPER_BRIDGE_H

#include <QEvent>
#include <QObject>

class BLooper;

// The looper's presence in Qt's event loop: one wake-up event of a single
// custom type tells it to hand on its queued messages.
class LooperBridge : public QObject {
public:
	explicit LooperBridge(BLooper* looper);

	static QEvent::Type WakeEventType();
	void PostWake();

protected:
	bool event(QEvent* event) override;

private:
	BLooper* fLooper;
};

#endif
