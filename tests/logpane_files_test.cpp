#include "LogPane.h"

#include <gtest/gtest.h>
