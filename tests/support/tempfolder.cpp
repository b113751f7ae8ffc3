/*
 * Creates a temporary folder that is removed with the object. With Fresh, it builds the working
 * database there, where an empty error string means success.
 */
#include "support/tempfolder.h"

#include "store/initialdatabase.h"

#include <gtest/gtest.h>

namespace inkhaven::testing {

TempProgramFolder::TempProgramFolder(Database database) {
    EXPECT_TRUE(dir_.isValid());
    if (database == Database::Fresh) {
        const QString error = store::createWorkingDatabase(databasePath());
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    }
}

} // namespace inkhaven::testing
