/*
 * Shows help topics and popups, keeps the registration of help files and compares viewer versions,
 * working from settings that callers put into the fields beforehand. The display methods pick a
 * page of the built-in book and pass it to one shared routine, which checks the file name and then
 * shows that page or hands the file to the desktop. Keyword and link lookups first ask whether the
 * book applies, because a lookup that finds nothing may put up a message. Bare file names are
 * resolved through the registry check, which overwrites the three registration fields, so a
 * display call can change them too.
 */
#include "admin/htmlhelp.h"

#include "core/apppath.h"
#include "corewindows/helpwindow.h"
#include "platform/sys/registry.h"
#include "platform/sys/shell.h"
#include "platform/ui/msgbox.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QToolTip>
#include <QWhatsThis>
#include <QWidget>

const QString HTMLHelp::kRegistryKey = QStringLiteral("Software\\Microsoft\\Windows\\HTML Help");

namespace {

// HTMLHelp is not a QObject and has no tr of its own; this one looks texts up under the context
// "HTMLHelp".
QString tr(const char *text) {
    return QCoreApplication::translate("HTMLHelp", text);
}

void errorBox(const QString &text) {
    ui::MsgBox(text, ui::vbOKOnly | ui::vbCritical, tr(" Error"));
}

void infoBox(const QString &text) {
    ui::MsgBox(text, ui::vbOKOnly | ui::vbInformation, tr(" Error"));
}

// The file name of a path written with either separator.
QString fileNameOf(const QString &path) {
    // lastIndexOf gives -1 when a separator is missing, so a bare name is cut at 0 and comes back
    // whole. A path that ends in a separator gives an empty name.
    return path.mid(int(std::max(path.lastIndexOf('\\'), path.lastIndexOf('/'))) + 1);
}

bool hasFolder(const QString &path) {
    return path.contains('\\') || path.contains('/');
}

// The help-file check: the name must end in "chm".
// The program's own help files, for which the built-in book stands in when they are missing.
bool isOwnHelpFile(const QString &file) {
    // The folder and the letter case do not count: "C:\Help\TOV.CHM" is the program's own file as
    // much as "tov.chm" is.
    const QString name = fileNameOf(file);
    return name.compare(QLatin1String("tov.chm"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("lunt.chm"), Qt::CaseInsensitive) == 0;
}

// A topic path of a help file ("/pages/permits.htm#fees", "tov.chm::/permits.html") as a page
// of the book: its file name, ".htm" read as ".html", and its anchor.
QString bookPath(const QString &topic) {
    // Without "::" the last section is the whole topic, so both forms go through the same steps.
    QString path = topic.section(QLatin1String("::"), -1);
    const QString anchor = path.contains('#') ? '#' + path.section('#', 1) : QString();
    path = fileNameOf(path.section('#', 0, 0));
    // "/pages/Permits.htm#Fees" has become "Permits.htm" here; it gains the "l" and is lowered,
    // giving "permits.html#Fees". The anchor keeps its case. A topic without a page, such as
    // "#fees", gives the contents page and drops the anchor.
    if (path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive)) path += 'l';
    return path.isEmpty() ? QString::fromLatin1(kHelpContents) : path.toLower() + anchor;
}

// Tells the user itself when the name fails, so callers only return. It compares the last three
// letters and does not look at the disk.
bool isHelpFile(const QString &file) {
    if (file.endsWith(QLatin1String("chm"), Qt::CaseInsensitive)) return true;
    errorBox(file + tr(" is not a valid HTML Help file."));
    return false;
}

struct VersionName {
    const char *version, *name;
};

// Found by position: the first entry is code 16 and each later one is the next code. An entry put
// in anywhere but at the end would shift the codes after it.
const char *const kHelpCodes[] = {"4.72.7290", "4.72.7323", "4.72.7325", "4.72.8164.0",
                                  "4.73.8252", "4.73.8412", "4.73.8474", "4.73.8561"};
// Also found by position, counting from code 256, so the order matters here too.
const char *const kBrowserCodes[] = {
    "4.70.1155",      "4.70.1158",     "4.70.1215",      "4.70.1300",      "4.71.1008.3",
    "4.71.1712.5",    "4.72.2106.7",   "4.72.3110.03",   "4.72.3612.1707", "5.00.0518.5",
    "5.00.0910.1308", "5.00.2014.213", "5.00.2314.1000", "5.00.2614.3500", "5.0.2717.2000"};

const VersionName kHelpNames[] = {
    {"4.72.7290.00", "1.0"},   {"4.72.7323.00", "1.1"},  {"4.72.7325.00", "1.1a"},
    {"4.72.8164.00", "1.1b"},  {"4.73.8252.00", "1.2"},  {"4.73.8412.00", "1.21"},
    {"4.73.8474.00", "1.21a"}, {"4.73.8561.00", "1.22"}, {"4.74.8566.00", "1.3"}};
const VersionName kBrowserNames[] = {{"4.70.1155.0000", "3.0"},
                                     {"4.70.1158.0000", "3.0 OSR2"},
                                     {"4.70.1215.0000", "3.02"},
                                     {"4.70.1300.0000", "3.02"},
                                     {"4.71.1008.3000", "4.0 PP2"},
                                     {"4.71.1712.5000", "4.0"},
                                     {"4.72.2106.7000", "4.01"},
                                     {"4.72.3110.0300", "4.0 SP1"},
                                     {"4.72.3612.1707", "4.0 SP2"},
                                     {"5.00.0518.5000", "5.0 beta 1"},
                                     {"5.00.0910.1308", "5.0 beta 2"},
                                     {"5.00.2014.2130", "5.0"},
                                     {"5.00.2314.1000", "5.0a (Office 2000)"},
                                     {"5.00.2614.3500", "5.0b (Windows 98 SE)"},
                                     {"5.00.2717.2000", "5.0c (Icon Security Issue Update)"}};

// The table's length comes from its type, so the accepted range grows with the table. Help code 19
// with first 16 gives index 3, "4.72.8164.0"; code 24 gives index 8, past the eight entries, and
// so an empty text.
template <std::size_t N> QString codeVersion(const char *const (&table)[N], int code, int first) {
    const int i = code - first;
    return i >= 0 && i < int(N) ? QString::fromLatin1(table[i]) : QString();
}

// The whole text must match, zeros included: "4.73.8412.00" gives "1.21", while the shorter
// "4.73.8412" of the code table gives "unknown".
template <std::size_t N> QString releaseName(const VersionName (&table)[N], const QString &v) {
    for (const VersionName &entry : table)
        if (v == QLatin1String(entry.version)) return QString::fromLatin1(entry.name);
    return QStringLiteral("unknown");
}

} // namespace

// This constant also makes HHVerifyMinConfig answer False for every pair of codes.
bool HTMLHelp::HHInstalled() const {
    return false;
}
QString HTMLHelp::HHVersion() const {
    return installedHelp_;
}
QString HTMLHelp::IEVersion() const {
    return installedBrowser_;
}
QString HTMLHelp::HHFriendlyName() const {
    return HelpReleaseName(installedHelp_);
}
QString HTMLHelp::IEFriendlyName() const {
    return BrowserReleaseName(installedBrowser_);
}

QString HTMLHelp::HelpVersionOfCode(int code) {
    return codeVersion(kHelpCodes, code, 16);
}
QString HTMLHelp::BrowserVersionOfCode(int code) {
    return codeVersion(kBrowserCodes, code, 256);
}
QString HTMLHelp::HelpReleaseName(const QString &version) {
    return releaseName(kHelpNames, version);
}
QString HTMLHelp::BrowserReleaseName(const QString &version) {
    return releaseName(kBrowserNames, version);
}

QString HTMLHelp::checkedHelpFile() {
    if (!isHelpFile(chmFile_)) return {};
    // EnsureFileExists may rewrite its argument, so it works on a copy and chmFile_ keeps the name
    // the caller set.
    QString file = chmFile_;
    return EnsureFileExists(file) ? file : QString();
}

bool HTMLHelp::usesBook() {
    if (!isOwnHelpFile(chmFile_)) return false;
    QString file = chmFile_;
    // Resolves a bare name the way EnsureFileExists does, but without its error box, since a
    // missing file is an expected answer here. The registry check refreshes the registration
    // fields on the way.
    if (!hasFolder(file)) file = (HHCheckRegistry(file) ? regFilePath_ : appPath()) + '/' + file;
    return !QFileInfo(QDir::fromNativeSeparators(file)).isFile();
}

void HTMLHelp::display(QWidget *, const QString &bookTopic) {
    if (!isHelpFile(chmFile_)) return;
    // The program's own help file, when an administrator has not put one in its place, is
    // the built-in book: topics, lookups and the contents are its pages and anchors.
    if (usesBook()) {
        // An empty topic means that a lookup found nothing, and the user has had any message for
        // it already.
        if (!bookTopic.isEmpty()) HelpWindow::instance().showTopic(bookTopic);
        return;
    }
    // The name has passed the check above, so the only box that can come from here is the one for
    // a missing file.
    const QString file = checkedHelpFile();
    if (file.isEmpty()) return;
    // Topics, windows and lookups need a compiled-help viewer; the desktop opens the file.
    if (!sys::Shell::openDocument(QDir::fromNativeSeparators(file)))
        errorBox(tr("The file ") + file + tr(" could not be opened."));
}

// A keyword or link lookup in the book: the page of a window by that name, else the first
// page whose title holds the word; else the default topic, else the lookup's message.
QString HTMLHelp::lookUp(const QString &words) const {
    // Words are tried in order, each by window name and then by title, so a title match for the
    // first word of "fees;permits" wins over a window named "permits".
    for (const QString &word : words.split(';', Qt::SkipEmptyParts)) {
        if (const QString page = HelpPageForName(word.trimmed()); !page.isEmpty()) return page;
        if (const QString page = HelpPageTitled(word.trimmed()); !page.isEmpty()) return page;
    }
    // A default topic suppresses the message; the message is shown only when there is no default
    // and its text is set.
    if (!defaultURL_.isEmpty()) return bookPath(defaultURL_);
    if (!msgText_.isEmpty()) ui::MsgBox(msgText_, ui::vbOKOnly | ui::vbInformation, msgTitle_);
    return {};
}

void HTMLHelp::HHDisplayTopicURL(QWidget *caller) {
    display(caller, bookPath(topicURL_));
}
void HTMLHelp::HHDisplayTopicID(QWidget *caller) {
    const QString page = HelpTopicPage(topicID_);
    // A topic number without a page falls back to the contents, so the window still opens.
    display(caller, page.isEmpty() ? QString::fromLatin1(kHelpContents) : page);
}
void HTMLHelp::HHDisplaySearch(QWidget *caller) {
    display(caller, QString::fromLatin1(kHelpContents));
}
void HTMLHelp::HHDisplayKeyword(QWidget *caller) {
    // lookUp can show a message box, so it runs only when the book will be used. In the other case
    // display ignores the topic and opens the file.
    display(caller, usesBook() ? lookUp(keyword_) : QString());
}
void HTMLHelp::HHDisplayIndex(QWidget *caller) {
    display(caller, QString::fromLatin1(kHelpContents));
}
void HTMLHelp::HHDisplayContents(QWidget *caller) {
    display(caller, QString::fromLatin1(kHelpContents));
}
void HTMLHelp::HHDisplayALink(QWidget *caller) {
    display(caller, usesBook() ? lookUp(aLink_) : QString());
}

// Looks up the file name alone; the folder in the path plays no part. The fields are cleared
// first, so a failed check leaves nothing from an earlier file. True means that a value exists,
// even if the file is gone; regFileExists_ tells about the file.
bool HTMLHelp::HHCheckRegistry(const QString &path) {
    const QString name = fileNameOf(path);
    regFileName_.clear();
    regFilePath_.clear();
    regFileExists_ = false;
    const auto value = sys::Registry::read(sys::Registry::LocalMachine, kRegistryKey, name);
    if (name.isEmpty() || !value) return false;
    regFileName_ = name;
    QString folder = value->text;
    // Callers add their own '/', so trailing separators go. A value of "/" becomes empty, and
    // adding '/' and the name still gives a path in the root.
    while (folder.endsWith('\\') || folder.endsWith('/'))
        folder.chop(1);
    regFilePath_ = folder;
    regFileExists_ = QFileInfo(QDir::fromNativeSeparators(folder) + '/' + name).isFile();
    return true;
}

void HTMLHelp::HHRegister(const QString &path) {
    if (path.isEmpty() || !isHelpFile(path)) return;
    const QString full = hasFolder(path) ? QFileInfo(path).absoluteFilePath() : path;
    // Registration goes by name, so a file of the same name in another folder also counts as
    // registered and its value is not replaced.
    if (HHCheckRegistry(full)) {
        infoBox(tr("The file ") + full + tr(" is already registered.  ") +
                tr("HHRegister will not be run as no action need be taken."));
        return;
    }
    if (!hasFolder(full)) {
        errorBox(tr("Cannot register ") + full + tr(" without having a supplied path.") + '"');
        return;
    }
    const QString name = fileNameOf(full);
    // Keeps the trailing separator: "/help/tov.chm" less the 7 letters of its name leaves
    // "/help/".
    const QString folder = full.left(full.size() - name.size());
    if (!sys::Registry::writeString(sys::Registry::LocalMachine, kRegistryKey, name, folder))
        errorBox(tr("HTML Help Class: HHRegister Error"));
}

void HTMLHelp::HHUnRegister(const QString &path) {
    if (!isHelpFile(path)) return;
    if (!HHCheckRegistry(path)) {
        infoBox(tr("The file ") + path + tr(" is not registered.  ") +
                tr("HHUnRegister will not be run as no action need be taken."));
        return;
    }
    sys::Registry::remove(sys::Registry::LocalMachine, kRegistryKey, fileNameOf(path));
    // With the value removed, this second check clears the registration fields, which still
    // describe the file.
    HHCheckRegistry(path);
}

void HTMLHelp::HHClose() {
    // The desktop's viewer keeps its own windows; the book's window closes.
    HelpWindow::closeAll();
}

// Only returns a name; chmFile_ stays as it is until the caller sets it.
QString HTMLHelp::HHSetHelpFile(int kind) const {
    if (kind == 1) return appPath() + QStringLiteral("/Library.chm");
    if (kind == 2) return QStringLiteral("Library.txt");
    return {};
}

// Bold alone gives "Arial, 10, ascii, Bold " with the blank at the end; bold and underline give
// "Arial, 10, ascii, Bold Underline".
QString HTMLHelp::popupFontText() const {
    QString text = (font_.isEmpty() ? QStringLiteral("Arial") : font_) + QStringLiteral(", ") +
                   (fontSize_.isEmpty() ? QStringLiteral("10") : fontSize_) +
                   QStringLiteral(", ascii, ");
    if (bold_) text += QStringLiteral("Bold ");
    if (italic_) text += QStringLiteral("Italic ");
    if (underline_) text += QStringLiteral("Underline");
    return text;
}

void HTMLHelp::HHDisplayPopup(QWidget *caller) {
    switch (popupType_) {
    case PopupFile:
        if (!isHelpFile(chmFile_)) break;
        if (!popupFile_.endsWith(QLatin1String("txt"), Qt::CaseInsensitive)) {
            errorBox(tr("The file specified as the text popup source, '") + popupFile_ +
                     tr("', is not a valid popup file."));
            break;
        }
        // Popup topics of the program's own help come from the book; those inside another
        // help file need its viewer.
        if (usesBook())
            showPopup(caller, HelpPopupText(popupID_));
        else
            display(caller, {});
        break;
    case PopupText:
        showPopup(caller, popupText_);
        break;
    default: // none, and string resources, which this program has not
        break;
    }
    // Reached after a refused file as well, so the font, size and styles set for one popup do not
    // carry over to the next. The popup's type, text and number stay set.
    resetPopup();
}

void HTMLHelp::showPopup(QWidget *caller, const QString &popupText) {
    if (popupText.isEmpty()) return;
    QFont font(font_.isEmpty() ? QStringLiteral("Arial") : font_,
               fontSize_.isEmpty() ? 10 : fontSize_.toInt());
    font.setBold(bold_);
    font.setItalic(italic_);
    font.setUnderline(underline_);
    QToolTip::setFont(font);
    const QColor text = customColors_ ? customTextColor_ : textColor_;
    const QColor back = customColors_ ? customBackColor_ : backColor_;
    // The three values go in with one arg call, so a "%1" inside the popup text is not taken for a
    // placeholder. Escaping makes "<" and "&" show as typed instead of being read as markup.
    QToolTip::showText(QCursor::pos(),
                       QStringLiteral("<div style=\"color:%1;background:%2\">%3</div>")
                           .arg(text.isValid() ? text.name() : QStringLiteral("black"),
                                back.isValid() ? back.name() : QStringLiteral("white"),
                                popupText.toHtmlEscaped()),
                       caller);
}

void HTMLHelp::resetPopup() {
    textColor_ = backColor_ = customTextColor_ = customBackColor_ = QColor(Qt::black);
    font_ = QStringLiteral("Arial");
    fontSize_ = QStringLiteral("10");
    bold_ = italic_ = underline_ = false;
}

// The mode belongs to the whole application, so the caller is not needed; the next click asks the
// clicked widget for its help.
void HTMLHelp::HHInvokeWhatsThisHelp(QWidget *) {
    QWhatsThis::enterWhatsThisMode();
}

bool HTMLHelp::HHVerifyMinConfig(int helpCode, int browserCode) {
    const QString help = HelpVersionOfCode(helpCode);
    const QString browser = BrowserVersionOfCode(browserCode);
    if (help.isEmpty()) installedHelp_ = QStringLiteral("unknown");
    if (browser.isEmpty()) installedBrowser_ = QStringLiteral("unknown");
    // "unknown" sorts after every version text, so nothing installed must fail on its own.
    if (!HHInstalled() || help.isEmpty() || browser.isEmpty()) return false;
    // Compares as text, where a longer version sorts after its own beginning: "4.73.8412.00" meets
    // the minimum "4.73.8412".
    return installedHelp_.compare(help, Qt::CaseInsensitive) >= 0 &&
           installedBrowser_.compare(browser, Qt::CaseInsensitive) >= 0;
}

// Changes file in place when it is a bare name, and keeps the completed path even when the answer
// is False, so the box can name the place that was searched.
bool HTMLHelp::EnsureFileExists(QString &file) {
    if (!hasFolder(file)) {
        const QString name = file;
        file = (HHCheckRegistry(name) ? regFilePath_ : appPath()) + '/' + name;
    }
    if (QFileInfo(QDir::fromNativeSeparators(file)).isFile()) return true;
    errorBox(tr("The file ") + file + tr(" does not exist.") + '\n' +
             tr("Please install the help files of the program and try again."));
    return false;
}

bool HTMLHelp::GetKeyInfo(const QString &keyPath) const {
    return sys::Registry::keyExists(sys::Registry::LocalMachine, keyPath);
}

int HTMLHelp::GetWindowsVersion() const {
    return 0;
}
