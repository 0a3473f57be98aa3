/*
 * Hands the process's arguments to the shared widget test runner and returns its result.
 */
#include "platform/ui/tests/WidgetTestMain.h"

int main(int argc, char** argv) { return zeth::test::RunWidgetTests(argc, argv); }
