/*
 * Builds the what() text once, as UTF-8 bytes the exception owns.
 */
#include "platform/db/error.h"

namespace db {

Error::Error(int number, const QString &description)
    : number_(number), description_(description),
      what_(QString("%1: %2").arg(number).arg(description).toUtf8()) {}

} // namespace db
