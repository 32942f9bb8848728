// The program's entry: the card page as the main window.
#include "app/MainForm.h"
#include "setupctrls/RunPage.h"

int main(int argc, char** argv) { return RunPage(argc, argv, MainForm); }
