/*
 * Hands the standard streams to the command line program and returns its result.
 */
#include "TessivarCli.h"

#include <stdio.h>


int
main(int argc, char** argv)
{
	TessivarCli cli(stdin, stdout, stderr);
	return cli.Run(argc, argv);
}
