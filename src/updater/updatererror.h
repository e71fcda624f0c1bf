#pragma once
// The errors an update operation raises and handles in one place, with the classic error
// numbers its messages show.
#include <QString>
#include <stdexcept>

namespace updater {

struct UpdateError : std::runtime_error {
    enum Kind {
        Overflow = 6,
        MissingPart = 9,
        TypeMismatch = 13,
        FileNotFound = 53,
        FileAccess = 75,
        PathNotFound = 76,
        Connection = 35756,
        UnsafeTarget = 1001,
        TooLarge = 1002,
        DigestMismatch = 1003,
        WriteFailed = 1004,
        InsecureAddress = 1005,
        UnreadableList = 1006,
    };
    UpdateError(Kind k, const QString &description)
        : std::runtime_error(description.toStdString()), kind(k), text(description) {}
    Kind kind;
    QString text;
};

} // namespace updater
