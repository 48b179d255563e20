/*
 * Hands the arguments to `CommandLine::Run`, whose result becomes the process's exit status.
 */
#include "app/CommandLine.h"

int main(int argc, char** argv)
{
    return CommandLine::Run(argc, argv);
}
