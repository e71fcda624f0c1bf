// Which failed writes are the file-access error the updater tells the administrator about.
#include "updater/installer.h"
#include "updater/updatererror.h"

#include <cerrno>
#include <gtest/gtest.h>

using namespace updater;

// A write refused by permissions, a read-only file system or a program file in use counts as file
// access. A full disk or an I/O error is another kind.
TEST(WriteErrors, RefusedWritesAreFileAccess) {
    const struct {
        int error;
        int kind;
    } cases[] = {
        {EACCES, UpdateError::FileAccess},  {EPERM, UpdateError::FileAccess},
        {EROFS, UpdateError::FileAccess},   {ETXTBSY, UpdateError::FileAccess},
        {ENOSPC, UpdateError::WriteFailed}, {EIO, UpdateError::WriteFailed},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.error);
        try {
            raiseWriteError("/x", c.error, "failed");
            // Reached only if raiseWriteError returns, which would otherwise pass unnoticed.
            ADD_FAILURE() << "no error raised";
        } catch (const UpdateError &e) {
            EXPECT_EQ(e.kind, c.kind);
        }
    }
}
