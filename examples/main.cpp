// The example program's entry: the example page as the main window.
#include "examples/ExampleForm.h"
#include "setupctrls/RunPage.h"

int main(int argc, char** argv) { return RunPage(argc, argv, ExampleForm); }
