// The child program of the wizard fault tests: one walk through the wizard,
// named by the environment, under the fault library that the test preloads.
// It prints the headings and the texts of the pages it reaches, which the
// test then judges against the disk.

#include "InstallerTest.h"
#include "WholeFile.h"
#include "WizardWalk.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <string>

namespace {

std::string
Variable(const char* name)
{
	const char* value = getenv(name);
	return value != NULL ? value : "";
}


void
Print(const char* key, std::string value)
{
	std::replace(value.begin(), value.end(), '\n', '|');
	printf("%s=%s\n", key, value.c_str());
	fflush(stdout);
}


void
MarkAction()
{
	std::string mark = Variable(kWalkDiskVariable) + kActionMark;
	close(open(mark.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
	unlink(mark.c_str());
}


// False, having said where the walk ended, when it is not on `page`.
bool
At(WizardSession& session, const char* page)
{
	if (session.PageName() == page)
		return true;
	Print("stopped", session.PageName() + ": " + session.Description());
	return false;
}


void
Walk()
{
	std::string walk = Variable(kWalkVariable);
	WizardSession session(Variable(kWalkDiskVariable), Variable(kWalkHomeVariable));
	std::string file = Variable(kWalkFileVariable);
	if (walk == "restore") {
		if (!At(session, "entry"))
			return;
		session.ChooseUninstall();
		session.Next();
		if (!At(session, "restoreMBR"))
			return;
		session.TypeFile(file);
		MarkAction();
		session.Next("Restore MBR");
		Print("result", session.Description());
		return;
	}

	if (!At(session, "entry"))
		return;
	session.Next();
	if (!At(session, "saveMBR"))
		return;
	session.TypeFile(file);
	// An answer for a question that never comes would stay pending.
	session.Next(FileExists(file) ? "Replace" : NULL);
	Print("backup", session.Description());
	if (walk == "backup" || !At(session, "summary"))
		return;
	session.Next();
	session.Next();
	session.Next();
	if (session.Heading() != "Summary") {
		Print("stopped", session.Description());
		return;
	}
	MarkAction();
	session.Next("Write Boot Menu");
	Print("result", session.Description());
}

}	// namespace


int
main(int argc, char** argv)
{
	// The session's own checks report through the test framework, outside
	// any test; a failed one fails the walk.
	testing::InitGoogleTest(&argc, argv);
	signal(SIGALRM, GiveUpWaiting);
	alarm(60);
	gKitTestEnvironment->SetUp();
	Walk();
	gKitTestEnvironment->TearDown();
	return testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed() ? 1 : 0;
}
