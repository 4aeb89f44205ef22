// Headers every test program parses (the test framework, JSON, the standard library): built once and
// shared by all test programs, since each of them otherwise spends seconds per file on these alone.
#pragma once
#include "GamePch.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
