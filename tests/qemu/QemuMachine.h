/*
 * A PC emulated by qemu-system-i386 with its own BIOS, booting one raw disk
 * image. The machine is driven through the human monitor on a Unix socket:
 * the screen is read from VGA text memory, keys are typed with sendkey, and
 * what the guest writes to port 0xE9 lands in a log file. The emulator is
 * always ended when the object goes, when its lifetime is up, and when the
 * process that started it dies, so a failing test leaves nothing behind.
 */
#ifndef QEMU_MACHINE_H
#define QEMU_MACHINE_H

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "Subprocess.h"
#include "VgaScreen.h"


class QemuMachine {
public:
	typedef std::chrono::steady_clock Clock;
	typedef std::function<bool(const VgaScreen&)> ScreenCondition;

							QemuMachine(const std::string& workDirectory,
								std::chrono::milliseconds lifetime
									= std::chrono::seconds(20));
							~QemuMachine();

							QemuMachine(const QemuMachine&) = delete;
			QemuMachine&	operator=(const QemuMachine&) = delete;

	static	bool			Available();

			bool			Start(const std::string& image);
			void			Stop();
			bool			IsRunning();
			Clock::time_point StartTime() const { return fStartTime; }

			bool			ReadScreen(VgaScreen& screen);
			// A few bytes of guest memory, read without a file in between:
			// cheap enough to poll often without slowing the guest down.
			bool			ReadMemory(uint32_t address, int length,
								std::string& bytes);
			// Key names as the monitor's sendkey knows them: "down", "ret"...
			bool			SendKey(const std::string& key);
			std::string		DebugLog() const;

			// Polls until the condition holds, the emulator ends or the time
			// is up; screen holds the last snapshot in every case.
			bool			WaitForScreen(const ScreenCondition& condition,
								int timeoutMilliseconds, VgaScreen& screen,
								int pollMilliseconds = 20);
			bool			WaitForLog(const std::string& text,
								int timeoutMilliseconds);

			const std::string& LastError() const { return fLastError; }

private:
			bool			_Spawn(const std::string& image);
			void			_StartWatchdog();
			void			_StopWatchdog();
			bool			_ConnectMonitor(int timeoutMilliseconds);
			bool			_Command(const std::string& command,
								std::string* reply = nullptr);
			bool			_ReadUntilPrompt(std::string& reply,
								int timeoutMilliseconds);
			bool			_Fail(const std::string& error);

			std::string		fSocketPath;
			std::string		fLogPath;
			std::string		fScreenPath;
			std::string		fErrorPath;
			Subprocess		fProcess;
			int				fMonitor;
			Clock::time_point fStartTime;
			std::chrono::milliseconds fLifetime;
			std::string		fLastError;

			std::thread		fWatchdog;
			std::mutex		fWatchdogLock;
			std::condition_variable fWatchdogWake;
			bool			fWatchdogDone;
};


#endif	// QEMU_MACHINE_H
