/*
 * Starts translations before the command runs, whose status becomes the exit status.
 */
#include "TessivarCli.h"

#include <Translation.h>

#include <stdio.h>


int
main(int argc, char** argv)
{
	start_translations();
	TessivarCli cli(stdin, stdout, stderr);
	return cli.Run(argc, argv);
}
