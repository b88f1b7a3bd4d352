/*
 * Program entry point: passes the arguments to AppStartup::Run, whose result becomes the exit
 * code.
 */
#include "AppStartup.h"

int main(int argc, char** argv)
{
    return AppStartup::Run(argc, argv);
}
