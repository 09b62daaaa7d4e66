/*
 * Joins the battle scene to googletest, one fresh scene per test.
 */
#pragma once

#include "CombatScene.hpp"

#include <gtest/gtest.h>

class CombatTest : public ::testing::Test, public CombatScene {};
