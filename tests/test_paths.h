#pragma once
// Where the test sources and the screenshots lie, told at run time by one small generated file so that every
// other test source compiles to the same object whatever folder the tree was checked out to (and the compiler
// cache serves one checkout's objects to the next).
const char* velqo_test_source_dir();
const char* velqo_test_artifact_dir();
