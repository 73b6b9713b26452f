/*
 * Passes the command line to GameMain; its result becomes the exit code.
 */
#include "game/GameMain.h"

int main(int argc, char** argv) {
    return Velmora::Dentwork::GameMain(argc, argv);
}
