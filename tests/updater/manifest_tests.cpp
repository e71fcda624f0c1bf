// Manifests, version numbers and the fetch queue.
#include "support/tempfolder.h"
#include "updater/manifest.h"
#include "updater/updatererror.h"

#include <gtest/gtest.h>

using namespace updater;

namespace {

// Returns the kind of the UpdateError that fn throws, or 0 when it returns normally. The tables
// read 0 as "no error", so no kind may have that value.
int errorOf(const std::function<void()> &fn) {
    try {
        fn();
    } catch (const UpdateError &e) {
        return e.kind;
    }
    return 0;
}

// The text is parsed from a temporary file, with /app as the program folder; an entry without a
// base of its own gets "/app/".
Manifest manifestOf(const QByteArray &text, bool lenient = false) {
    kalvotest::TempFolder folder;
    return ReadManifest(folder.write("m.dat", text), "/app", lenient);
}

} // namespace

TEST(Versions, NumbersAndErrors) {
    struct Case {
        const char *text;
        qint32 number;
        int error;
    } cases[] = {
        {"2.34.2", 234020, 0},
        {"1.71.2", 171020, 0},
        {"0.0.0", 0, 0},
        {"1.99.99", 199990, 0},
        {"1.100.0", 200000, 0},
        {"2.34.2.7", 234020, 0},
        {" 2 . 3 . 4 ", 203040, 0},
        {"21474.0.0", 2147400000, 0},
        {"21475.0.0", 0, UpdateError::Overflow},
        {"99999999999.0.0", 0, UpdateError::Overflow},
        {"2.34", 0, UpdateError::MissingPart},
        {"2.x.1", 0, UpdateError::TypeMismatch},
        {" ;1.0.0", 0, UpdateError::TypeMismatch},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        qint32 got = -1;
        EXPECT_EQ(errorOf([&] { got = ConvertVersion2Num(c.text); }), c.error);
        if (!c.error) {
            EXPECT_EQ(got, c.number);
        }
    }
}

// The last path component is cut off and the remaining slashes become backslashes; a name without
// a slash comes back whole.
TEST(Versions, Flipslash) {
    EXPECT_EQ(flipslash("wrk/db/x.mdb"), "wrk\\db");
    EXPECT_EQ(flipslash("x.mdb"), "x.mdb");
}

TEST(Manifest, ReadsLinesCommentsBasesAndDigests) {
    const QString digest(64, QLatin1Char('A'));
    // One text mixes CRLF, lone CR and LF endings, and its last line has none. Comment and blank
    // lines before the version are skipped. The fourth field is a base folder or, as 64 hex
    // digits, a digest; a fifth field is ignored.
    const Manifest m = manifestOf(";comment\r\n\r\n   \r\n2.34.2\r\nKalvo.exe,2.1.0,Kalvo.exe\r"
                                  " a.txt ,1.0.0,sub\\a.txt,/other\\base\\,extra\n"
                                  "b.dat,1.0.0,b.dat," +
                                  digest.toLatin1());
    EXPECT_EQ(m.versionText, "2.34.2");
    EXPECT_EQ(m.version, 234020);
    ASSERT_EQ(m.entries.size(), 3);
    EXPECT_EQ(m.entries[0].name, "Kalvo.exe");
    EXPECT_FALSE(m.entries[0].hasBase);
    EXPECT_EQ(m.entries[0].base, "/app/");
    EXPECT_EQ(m.entries[1].name, " a.txt ");
    EXPECT_EQ(m.entries[1].target, "sub/a.txt");
    EXPECT_TRUE(m.entries[1].hasBase);
    EXPECT_EQ(m.entries[1].base, "/other/base/");
    EXPECT_EQ(m.entries[2].sha256, digest.toLower());
    EXPECT_FALSE(m.entries[2].hasBase);
    EXPECT_EQ(m.entries[2].version, 100000);
}

TEST(Manifest, MissingPartsStrictAndLenient) {
    EXPECT_EQ(errorOf([] { manifestOf("1.0.0\nonly,1.0.0\n"); }), UpdateError::MissingPart);
    // Lenient reading turns the two-part version 1.0 into 0 and the absent target into an empty
    // one. It does not excuse a bad version line: " ;1.0.0" starts with a space, so it is no
    // comment and fails as a version.
    const Manifest m = manifestOf("1.0.0\nonly,1.0\n", true);
    ASSERT_EQ(m.entries.size(), 1);
    EXPECT_EQ(m.entries[0].target, "");
    EXPECT_EQ(m.entries[0].version, 0);
    EXPECT_EQ(errorOf([] { manifestOf(" ;1.0.0\n", true); }), UpdateError::TypeMismatch);
}

TEST(Manifest, RefusesMoreThanItsComponentLines) {
    QByteArray text = "1.0.0\n";
    // The <= writes one line more than the limit.
    for (int i = 0; i <= kMaxComponentLines; ++i)
        text += "f" + QByteArray::number(i) + ",1.0.0,f\n";
    EXPECT_EQ(errorOf([&] { manifestOf(text); }), UpdateError::TooLarge);
}

TEST(FetchQueue, ComparesNamesAndVersions) {
    // Names match without regard to case, and queued items carry the newer manifest's spelling. c
    // stays out because 3.0.0 is installed; new goes in because no installed line names it.
    const Manifest installed = manifestOf("1.0.0\nA.EXE,1.0.0,a.exe\nb,2.0.0,b\nb,1.0.0,b\n"
                                          "c,3.0.0,c\n d,1.0.0,d\n");
    const Manifest newer =
        manifestOf("1.0.0\na.exe,1.0.1,a.exe\nB,2.5.0,b\nc,2.0.0,c\nd,2.0.0,d\nnew,1.0.0,x/new\n");
    const FetchQueue queue = BuildFetchQueue(installed, newer);
    QStringList got;
    for (const FetchItem &item : queue.items)
        got << item.name + "=" + item.path();
    // b is listed twice below the newer version, so it is queued twice.
    EXPECT_EQ(got, QStringList(
                       {"a.exe=/app/a.exe", "B=/app/b", "B=/app/b", "d=/app/d", "new=/app/x/new"}));
    EXPECT_TRUE(queue.offered);
}

TEST(FetchQueue, OffersAnUpdateOnlyForANewerVersionOrComponents) {
    const Manifest same = manifestOf("1.0.0\na,1.0.0,a\n");
    EXPECT_FALSE(BuildFetchQueue(same, same).offered);
    const FetchQueue versionOnly = BuildFetchQueue(same, manifestOf("1.0.1\na,1.0.0,a\n"));
    EXPECT_TRUE(versionOnly.offered);
    EXPECT_TRUE(versionOnly.items.isEmpty());
    const FetchQueue fresh = BuildFetchQueue(manifestOf("0.0.0"), manifestOf("1.0.0\na,1.0.0,a\n"));
    EXPECT_EQ(fresh.items.size(), 1);

    QByteArray many = "1.0.0\n";
    for (int i = 0; i < kMaxComponentLines; ++i)
        many += "f,1.0.0,f\n";
    // Every newer f line matches both installed ones, so the queue would hold twice
    // kMaxComponentLines items. The limit has to cover the queue too.
    const Manifest twice = manifestOf("1.0.0\nf,0.0.1,f\nf,0.0.1,f\n");
    EXPECT_EQ(errorOf([&] { BuildFetchQueue(twice, manifestOf(many)); }), UpdateError::TooLarge);
}

// The path is judged after ".." is resolved: /app/sub/../../etc/ becomes /etc/. Whole folder names
// are compared, so /appx/ is refused although it begins with /app. An empty target would name the
// folder itself.
TEST(TargetPaths, OnlyInsideTheProgramFolders) {
    struct Case {
        const char *base;
        const char *target;
        bool ok;
    } cases[] = {
        {"/app/", "a.txt", true},
        {"/app/", "sub/a.txt", true},
        {"/main/", "Kalvo", true},
        {"/app/", "../etc/passwd", false},
        {"/app/", "/etc/passwd", false},
        {"/app/", "C:/x.exe", false},
        {"/etc/", "passwd", false},
        {"/app/sub/../../etc/", "x", false},
        {"relative/", "x", false},
        {"/appx/", "x", false},
        {"/app/", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.base) + c.target);
        const int error = errorOf([&] { checkedTargetPath(c.base, c.target, {"/app", "/main"}); });
        EXPECT_EQ(error, c.ok ? 0 : int(UpdateError::UnsafeTarget));
    }
}
