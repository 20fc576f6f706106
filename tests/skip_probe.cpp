// SPDX-FileCopyrightText: 2026 Seed 165ac04d
// SPDX-License-Identifier: MIT
// Tests that skip, each as the suite's tests may: ci_test runs them, in CI and out of it, to
// see that only a skip for what the build is passes in CI.
#include "facts.h"
#include "programs_under_test.h"

#include <gtest/gtest.h>

namespace {

TEST(Probe, SkipsForAMissingTool) { SKIP_FOR(SKIP_PROBE_TOOL); }

TEST(Probe, SkipsWithoutATool) { SKIP_WITHOUT("the probe's tool not found"); }

TEST(Probe, SkipsPlainly) { GTEST_SKIP() << "the probe's tool not found"; }

TEST(Probe, SkipsForTheBuild) { SKIP_FOR(SKIP_PROBE_BUILD); }

} // namespace
