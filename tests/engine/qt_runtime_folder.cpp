// The engine tests' Qt runtime folder (see qt_runtime_folder.h): made before any test runs.
#include "tests/engine/qt_runtime_folder.h"

namespace {
testsupport::QtRuntimeFolder runtimeFolder;
}
