#include "store/tableview.h"
#include "store/viewfunctions.h"
#include "store/workspace.h"
#include "support/fixture.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

using namespace inkhaven::store;
using inkhaven::testing::Fixture;
using inkhaven::testing::TempProgramFolder;

TEST(TableView, Placeholder) { SUCCEED(); }
