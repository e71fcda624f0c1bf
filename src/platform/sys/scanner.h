#pragma once
// Scanning. No scanning back end is built in, so the system reports no scan source and the
// callers' no-scanner paths run; a test (or a later back end) can stand in a source.
#include <QImage>
#include <functional>

namespace sys {

class Scanner {
public:
    // True when a scan source can be used.
    static bool isAvailable();
    // One page from the first scan source; a null image when there is none or nothing came.
    static QImage acquire();

    // Test seam: a source that delivers the pictures the function returns; empty: none.
    static void setSource(std::function<QImage()> source);
};

} // namespace sys
