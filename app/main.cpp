#include "Tessivar.h"


int
main()
{
	Tessivar application;
	application.Run();
	return 0;
}
