/*
 * Builds the three-tab settings window in code, fills it from the program's globals and puts the
 * user's choices back on Save. The constructor makes the pages and buttons and then calls
 * Form_Load, which reads the files again and loads the fields. Edits wait in the widgets until
 * Command1_Click writes them, except the desktop colour, which goes into gDesktopColor as soon as
 * it is picked. Members ending in AtLoad_ remember the state on opening, for Cancel, the folder
 * pickers and the question about a moved database. Dialog results travel through the shared
 * globals gCancelled, gAnswer, gPathFolder and gPassText, so each is read straight after its
 * dialog.
 */
#include "admin/preffrm.h"

#include "admin/preffiles.h"
#include "controls/buttoncolours.h"
#include "controls/ruvoxpbutton.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "core/preferences.h"
#include "core/sidefiles.h"
#include "core/vbformat.h"
#include "corewindows/dbfolder.h"
#include "corewindows/editval.h"
#include "corewindows/menufrm.h"
#include "corewindows/preview.h"
#include "corewindows/windowglobals.h"
#include "corewindows/winhelpers.h"
#include "documents/headerfrm.h"
#include "platform/ui/commondialog.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// The free functions here have no class to take a translation context from. Naming "PrefFrm" puts
// their texts in the same context as those of the class's own tr.
QString tr(const char *text) {
    return QCoreApplication::translate("PrefFrm", text);
}

// Positions and sizes are in twips, as for the other helpers below. Wrapping with top alignment
// lets a long caption, such as the CAUTION text, flow down inside its height.
QLabel *label(QWidget *parent, const QString &text, int left, int top, int width, int height) {
    auto *l = new QLabel(text, parent);
    l->setGeometry(twips(left, top, width, height));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// A limit of 0 means no limit of its own: setMaxLength is skipped and Qt's default stays. Passing
// 0 on to Qt would leave a box that takes no text.
QLineEdit *textBox(QWidget *parent, int limit, const QString &tip, int left, int top, int width) {
    auto *box = new QLineEdit(parent);
    box->setGeometry(twips(left, top, width, 315));
    if (limit > 0) box->setMaxLength(limit);
    box->setToolTip(tip);
    return box;
}

QCheckBox *checkBox(QWidget *parent, const QString &caption, const QString &tip, int left, int top,
                    int width) {
    auto *box = new QCheckBox(caption, parent);
    box->setGeometry(twips(left, top, width, 255));
    box->setToolTip(tip);
    return box;
}

RuvoXPButton *button(QWidget *parent, const QString &caption, const QString &tip, int left, int top,
                     int width, int height) {
    auto *b = new RuvoXPButton(caption, parent);
    b->setGeometry(twips(left, top, width, height));
    b->setToolTip(tip);
    return b;
}

// "NONE" in any letter case, or a blank name, stands for no picture.
bool isNoPicture(const QString &file) {
    return file.trimmed().isEmpty() || file.trimmed().toUpper() == QLatin1String("NONE");
}

// Gives the cover the picture; a file that does not load leaves it as it was.
void coverPicture(Preview &cover, const QString &file) {
    if (isNoPicture(file)) {
        cover.setPicture(QString());
        return;
    }
    // The trial load into a QPixmap comes back null for a missing or unreadable file, and then the
    // cover is not touched. Backslashes are turned round for this test only; the cover gets the
    // path as typed, trimmed.
    if (!QPixmap(QString(file.trimmed()).replace('\\', '/')).isNull())
        cover.setPicture(file.trimmed());
}

// Null when there is no cover or it is loaded but hidden. Callers use this to change a cover on
// show without creating one.
Preview *visibleCover() {
    Preview *cover = ui::Forms::loaded<Preview>();
    return cover && cover->isVisible() ? cover : nullptr;
}

// Takes the rows in display order and keeps the blank ones, so an empty slot in a code list is
// saved along with the codes.
QStringList entries(const QListWidget *list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

// The kind must be a single capital letter, which is why pickFolder cuts and upper-cases the drive
// type first. An empty result means there is nothing to ask about.
QString FolderDriveAlert(const QString &kind, bool database) {
    QString text;
    if (kind == QLatin1String("R"))
        text = tr("The drive you have selected is a removable drive.");
    else if (kind == QLatin1String("C"))
        text = tr("The drive you have selected is a CD/DVD drive and ") + '\n' +
               tr("may not be writable at all times.");
    else if (kind == QLatin1String("N"))
        text = tr("The drive you have selected is a remote/network drive ") + '\n' +
               tr("and may not be available at all times.");
    else
        return {};
    text += QStringLiteral("\n\n") + tr("Since the program needs continuous access to the ") + '\n';
    if (database)
        text += tr("database, we strongly recommend that you do not") + '\n' +
                tr("use this drive as the location of the databases.");
    else
        text += tr("forms, we strongly recommend that you do not") + '\n' +
                tr("use this drive as the location of the forms.");
    // The text ends in a question, so it has to be shown with Yes and No buttons.
    return text + '\n' + tr("Do you still want to proceed with this choice? ");
}

// Unlike the alert above, this only informs and asks nothing; the caller keeps the folder in
// either case.
QString BackupDriveNote(const QString &kind, bool automatic) {
    QString text;
    if (kind == QLatin1String("R"))
        text = tr("The drive you have selected is a removable drive and ") + '\n' +
               tr("may not be available during the backup operation.");
    else if (kind == QLatin1String("C"))
        text = tr("The drive you have selected is a CD/DVD drive and ") + '\n' +
               tr("may not be writable during the backup operation.");
    else if (kind == QLatin1String("N"))
        text = tr("The drive you have selected is a remote/network drive ") + '\n' +
               tr("and may not be available during the backup operation.");
    else
        return {};
    // Reached only for the three drive kinds above. "N" with automatic set gives two paragraphs,
    // while a fixed disk has already returned empty, automatic or not.
    if (automatic)
        text += QStringLiteral("\n\n") +
                tr("In addition, you have selected automatic backup upon ") + '\n' +
                tr("exit. Because of this, you need to ensure that the ") + '\n' +
                tr("target you have selected is available on exit.");
    return text;
}

PrefFrm::PrefFrm(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PrefFrm"));
    // The 74 leading blanks push the caption to the right in the title bar.
    setWindowTitle(QString(74, QLatin1Char(' ')) + tr("Preferences Settings"));
    setFixedSize(twips(9600), twips(7560));
    SSTab1 = new QTabWidget(this);
    SSTab1->setGeometry(twips(120, 120, 9360, 6600));
    // The pages start without a parent; addTab hands them to the tab widget, which then owns them.
    // The order of the addTab calls fixes the tab numbers, and Command1_Click relies on Codes
    // being 1.
    auto *general = new QWidget;
    auto *codes = new QWidget;
    auto *defaults = new QWidget;
    SSTab1->addTab(general, tr("&General"));
    SSTab1->addTab(codes, tr("&Codes"));
    SSTab1->addTab(defaults, tr("&Defaults"));
    buildGeneral(general);
    buildCodes(codes);
    buildDefaults(defaults);

    // These four buttons belong to the window and not to a page, so they stay in reach on every
    // tab.
    Command1 =
        button(this, tr("Save Settings"), tr(" Save selected settings"), 5640, 6840, 1815, 495);
    Command2 = button(this, tr("Cancel"), tr(" cancel changes"), 7560, 6840, 1815, 495);
    prevcmd = button(this, tr("Preview Desktop"), QString(), 120, 6840, 1815, 495);
    RuvoXPButton1 = button(this, tr("Set Default Header"), tr(" Set default report header"), 2040,
                           6840, 2055, 495);
    connect(Command1, &RuvoXPButton::Click, this, &PrefFrm::Command1_Click);
    connect(Command2, &RuvoXPButton::Click, this, &PrefFrm::Command2_Click);
    connect(prevcmd, &RuvoXPButton::Click, this, &PrefFrm::prevcmd_Click);
    connect(RuvoXPButton1, &RuvoXPButton::Click, this, &PrefFrm::RuvoXPButton1_Click);
    // Has to come after the three build calls, since it writes into the widgets they create.
    Form_Load();
}

PrefFrm::~PrefFrm() {
    // The flag is cleared first, so this window no longer counts as open when the menu check below
    // runs.
    gFormOpen[FormSlot::PrefFrm] = false;
    // Not while every window goes at the program's end (the menu is gone first then).
    if (ui::Forms::isLoaded(QStringLiteral("MenuFrm"))) ShowMenuIfNoneOpen(FormSlot::PrefFrm);
}

void PrefFrm::buildGeneral(QWidget *page) {
    label(page, tr("Municipality:"), 120, 240, 1300, 255);
    Text1 = textBox(page, 46, tr(" Enter municipality name"), 1440, 200, 4200);
    label(page, tr("Address:"), 120, 600, 1300, 255);
    Text3 = textBox(page, 45, tr(" Address of municipality"), 1440, 560, 4200);
    label(page, tr("City:"), 120, 960, 1300, 255);
    Text4 = textBox(page, 40, tr(" Municipality's city"), 1440, 920, 2400);
    Label5 = label(page, tr("State:"), 3960, 960, 600, 255);
    Text5 = textBox(page, 3, tr(" State of municipality"), 4560, 920, 600);
    label(page, tr("ZIP"), 120, 1320, 1300, 255);
    Text6 = textBox(page, 14, tr(" Zip code"), 1440, 1280, 1500);
    label(page, tr("Telephone #:"), 3000, 1320, 1180, 255);
    Text7 = textBox(page, 15, tr(" Telephone number"), 4200, 1280, 1440);

    label(page, tr("Begin Numbering with:"), 5760, 200, 3300, 255);
    // The widgets do not exist yet when the table is made, so each row holds the addresses of the
    // member pointers and the loop fills them in.
    struct Row {
        const char *caption, *tip;
        QLineEdit **box;
        QCheckBox **check;
    };
    // QT_TRANSLATE_NOOP only marks the texts for the translation tools; the translation itself
    // happens in the loop through tr. The rows stand in the same order as in startingNumbers.
    const Row rows[] = {
        {QT_TRANSLATE_NOOP("PrefFrm", "PERMITS:"),
         QT_TRANSLATE_NOOP("PrefFrm", " Permit number sequence"), &Text12, &Check1},
        {QT_TRANSLATE_NOOP("PrefFrm", "INSPECTIONS:"),
         QT_TRANSLATE_NOOP("PrefFrm", " Inspection number sequence"), &Text13, &Check2},
        {QT_TRANSLATE_NOOP("PrefFrm", "AFFIDAVITS:"),
         QT_TRANSLATE_NOOP("PrefFrm", " Affidavit number sequence"), &Text16, &Check6},
        {QT_TRANSLATE_NOOP("PrefFrm", "CERTIFICATES:"),
         QT_TRANSLATE_NOOP("PrefFrm", " Certs number sequence"), &Text17, &Check7},
        {QT_TRANSLATE_NOOP("PrefFrm", "VIOLATIONS:"),
         QT_TRANSLATE_NOOP("PrefFrm", " Violation number sequence"), &Text18, &Check8}};
    // Rows are 700 twips apart, at 560, 1260, 1960, 2660 and 3360. The last tick box begins at
    // 3700 and ends at 3955, just clear of the folder fields that run across the page below.
    int top = 560;
    for (const Row &r : rows) {
        label(page, tr(r.caption), 5760, top + 40, 1300, 255);
        *r.box = textBox(page, 16, tr(r.tip), 7100, top, 2040);
        *r.check = checkBox(page, tr("Let computer decide"), tr(" Let computer decide next number"),
                            7100, top + 340, 2200);
        top += 700;
    }

    Check3 = checkBox(page, tr("This Computer Serves as a Master Database"),
                      tr(" Check if computer is master database"), 120, 1800, 4500);
    Check4 = checkBox(page, tr("Hide Desktop"), tr(" Check to cover desktop"), 120, 2160, 2000);
    label(page, tr("Desktop Color:"), 2280, 2160, 1560, 255);
    Label23 = new QLabel(page);
    Label23->setGeometry(twips(3840, 2120, 600, 315));
    Label23->setFrameShape(QFrame::Box);
    // Without this the label would not paint the palette colour that showSwatch gives it.
    Label23->setAutoFillBackground(true);
    Label23->setToolTip(tr(" Color to be used to cover desktop"));
    // A QLabel has no click signal, so the mouse release is caught in eventFilter and passed to
    // Label23_Click.
    Label23->installEventFilter(this);

    label(page, tr("Desktop Picture:"), 120, 2640, 3000, 255);
    Text14 = textBox(page, 192, tr(" File name to be used for covering desktop"), 120, 2920, 4800);
    Command4 = button(page, tr("set"), tr(" Browse to select picture file"), 5040, 2920, 495, 315);
    label(page, tr("Location of directory for databases:"), 120, 3960, 4800, 255);
    Text9 = textBox(page, 192, tr(" Location of master database"), 120, 4240, 8400);
    // Read-only, as is the forms folder below, so a new folder can come only through its "set"
    // button and the drive check in pickFolder. The picture box above stays open for typing, since
    // "NONE" is a valid entry there.
    Text9->setReadOnly(true);
    Command3 = button(page, tr("set"), tr(" Browse to select location of master database"), 8640,
                      4240, 495, 315);
    label(page, tr("Location of directory for forms:"), 120, 4680, 4800, 255);
    Text22 = textBox(page, 192, tr(" Location of forms directory "), 120, 4960, 8400);
    Text22->setReadOnly(true);
    Command6 = button(page, tr("set"), tr(" Browse to select location of master forms "), 8640,
                      4960, 495, 315);
    connect(Command4, &RuvoXPButton::Click, this, &PrefFrm::Command4_Click);
    connect(Command3, &RuvoXPButton::Click, this, &PrefFrm::Command3_Click);
    connect(Command6, &RuvoXPButton::Click, this, &PrefFrm::Command6_Click);
}

void PrefFrm::buildCodes(QWidget *page) {
    label(page, tr("INSPECTION CODES"), 120, 120, 4000, 255);
    label(page, tr("BUILDING"), 120, 420, 4000, 255);
    List1 = new QListWidget(page);
    List1->setGeometry(twips(120, 680, 4400, 2700));
    label(page, tr("OTHER"), 4680, 420, 4000, 255);
    List2 = new QListWidget(page);
    List2->setGeometry(twips(4680, 680, 4400, 2700));
    // Both lists share one handler, and the captured pointer tells it which list was clicked. The
    // event filter is there to drop the highlight when a list loses the focus.
    for (QListWidget *list : {List1, List2}) {
        list->installEventFilter(this);
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this, list](QListWidgetItem *item) { List_DblClick(list, item); });
    }
    label(page,
          tr("Double-click the entry you wish to edit. When done, don't forget to click "
             "\"Save Settings.\""),
          120, 3440, 4400, 480);
    label(page, tr("Use the empty slots to add your own entries."), 4680, 3440, 4400, 255);
    label(page,
          tr("CAUTION: If you change the verbiage of the codes on an existing database, you "
             "will run the risk of having the wrong record of inspections. Assuming "
             "inspection code \"A\" means  \"Electrical,\" if you change it here to let's "
             "say \"Plumbing,\" all your existing Electrical inspections will display as "
             "\"Plumbing\"."),
          120, 3960, 9000, 960);
    label(page, tr("If available, link to online codes site:"), 120, 4960, 4000, 255);
    Text19 = textBox(page, 0, QString(), 120, 5220, 9000);
    label(page, tr("Link to local codes site:"), 120, 5580, 4000, 255);
    Text21 = textBox(page, 0, QString(), 120, 5840, 9000);
}

void PrefFrm::buildDefaults(QWidget *page) {
    label(page, tr("Default \"Catch-All\" law:"), 120, 120, 4000, 255);
    label(page,
          tr("(This is what is offered as the default in \"Violations\" to save you typing "
             "time)"),
          120, 380, 9000, 255);
    label(page, tr("For example: NYS Uniform Fire Prevention and Building Code"), 120, 640, 9000,
          255);
    label(page, tr("State Level"), 120, 960, 1300, 255);
    Text10 = textBox(page, 0, tr(" Default name of state law"), 1440, 920, 7600);
    label(page, tr("Local Level:"), 120, 1320, 1300, 255);
    Text11 = textBox(page, 0, tr(" Default name of local law"), 1440, 1280, 7600);

    label(page, tr("Inspectors:"), 120, 1760, 3000, 255);
    List4 = new QListWidget(page);
    List4->setGeometry(twips(120, 2020, 3600, 2200));
    // Qt places each added name in sorted order, so the inspector file is also written sorted,
    // whatever order the names were typed in.
    List4->setSortingEnabled(true);
    List4->setFont(QFont(QStringLiteral("Courier New")));
    List4->setToolTip(tr(" List of inspectors"));
    label(page, tr("Add new inspectors:"), 120, 4300, 3000, 255);
    Text15 = textBox(page, 0, tr(" Enter Inspector's Name"), 120, 4580, 2400);
    Command7 = button(page, tr("Add"), tr(" Click here to add this inspector's name"), 2580, 4580,
                      555, 315);
    Command9 = button(page, tr("Del"), tr(" Click here to delete the highlighted inspector"), 3180,
                      4580, 555, 315);
    connect(Command7, &RuvoXPButton::Click, this, &PrefFrm::Command7_Click);
    connect(Command9, &RuvoXPButton::Click, this, &PrefFrm::Command9_Click);
    connect(List4, &QListWidget::itemClicked, this, &PrefFrm::List4_Click);

    Check5 =
        checkBox(page, tr("Check Preferred Screen Size on launch"),
                 tr(" When checked, allows changing of screen size on startup"), 4080, 1760, 5000);
    label(page, tr("Location for backup databases:"), 4080, 2160, 4000, 255);
    Text8 = textBox(page, 164, tr(" Location of backup database"), 4080, 2440, 4400);
    Text8->setReadOnly(true);
    Command5 = button(page, tr("set"), tr(" Browse to set location of backup database"), 8580, 2440,
                      495, 315);
    connect(Command5, &RuvoXPButton::Click, this, &PrefFrm::Command5_Click);
    // Radio buttons with the same parent exclude each other, so the frame is what makes these
    // three a single choice.
    auto *frame = new QGroupBox(tr(" Backup Option Upon Exit "), page);
    frame->setGeometry(twips(4080, 2880, 5000, 1320));
    Option1 = new QRadioButton(tr("Automatic on Exit"), frame);
    Option1->setGeometry(twips(240, 300, 4000, 255));
    Option1->setToolTip(tr(" Mark to automatically backup DB upon exit"));
    Option2 = new QRadioButton(tr("Prompt"), frame);
    Option2->setGeometry(twips(240, 620, 4000, 255));
    Option2->setToolTip(tr(" Mark for program to prompt for backup"));
    Option3 = new QRadioButton(tr("Manual"), frame);
    Option3->setGeometry(twips(240, 940, 4000, 255));
    Option3->setToolTip(tr(" Mark to backup manually"));

    label(page, tr("Default local GIS server"), 120, 5160, 4000, 255);
    Text20 = textBox(page, 0, QString(), 120, 5440, 6000);
    Check9 = checkBox(page, tr("Use my default Browser"), QString(), 6240, 5460, 2800);
}

// Ties each global to its text box and tick box. The order must match kStartingNumberFiles,
// because savePreferences passes the values on by position; swapping two rows would write a number
// into the wrong file. The widget pointers are valid only after buildGeneral has run.
std::array<PrefFrm::StartingNumber, 5> PrefFrm::startingNumbers() const {
    return {{{&gPermitNB, Text12, Check1},
             {&gInspNB, Text13, Check2},
             {&gAffidNB, Text16, Check6},
             {&gCertNB, Text17, Check7},
             {&gViolNB, Text18, Check8}}};
}

// Reads gDesktopColor, so that global must be set before the call.
void PrefFrm::showSwatch() {
    QPalette pal = Label23->palette();
    pal.setColor(QPalette::Window, ToQColor(VbColour(gDesktopColor)));
    Label23->setPalette(pal);
}

void PrefFrm::Form_Load() {
    // Both values are taken before the file is read again, so they describe the state the program
    // was running with. The folder is trimmed because savePreferences compares it with trimmed
    // text.
    coverAtLoad_ = gHideDesktop;
    dataFolderAtLoad_ = gDataPathIni.trimmed();
    // The folder in use is kept across the read and put back. Kalvo.ini may name another one, for
    // instance after the user saved a new location but answered No to switching to it.
    const QString keptIni = gDataPathIni;
    QString path = sideFilePath(appPath(), QStringLiteral("Kalvo.ini"));
    ReadIniFile(path);
    gDataPathIni = keptIni;
    formsFolderAtLoad_ = gFormsPath;

    Text9->setText(gDataPathIni);
    Text22->setText(formsFolderAtLoad_);
    Text1->setText(gMuniName);
    Text3->setText(gMuniAddress);
    Text4->setText(gMuniCity);
    Text5->setText(gMuniState);
    Text6->setText(gMuniZip);
    Text7->setText(gMuniPhone);
    showSwatch();
    Text14->setText(gDesktopPicture);
    Check4->setChecked(gHideDesktop);
    Check3->setChecked(gIsMaster);
    Check5->setChecked(gCheckScreenSize);
    Text10->setText(gStateLaw);
    Text11->setText(gLocalLaw);
    SSTab1->setCurrentIndex(0);

    loadCodeLists();

    for (const StartingNumber &n : startingNumbers()) {
        // A negative value means the computer chooses the number. "-1" leaves the box empty and
        // ticks "Let computer decide"; "1500" is shown in the box with the tick off.
        const bool given = Val(*n.global) >= 0;
        n.box->setText(given ? *n.global : QString());
        n.letComputerDecide->setChecked(!given);
    }

    ReadInspectorsList();
    // The array is used from index 1, and the first empty element ends the list, with 50 as the
    // upper bound.
    for (int i = 1; i <= 50 && !gInspectors[i].isEmpty(); ++i)
        List4->addItem(gInspectors[i]);

    // def.txt was read with the preferences.
    Text8->setText(gBackupPath.trimmed());
    Text19->setText(gCodesLink.trimmed());
    // gGISServer carries the local codes link, the fourth value of def.txt. The box captioned
    // "Default local GIS server" is Text20, which is filled from gBrowserPath below.
    Text21->setText(gGISServer.trimmed());

    // 0 is Prompt, 1 Automatic and 2 Manual, which is not the order of the buttons on screen. Any
    // other value leaves all three off, and savePreferences then keeps the old value.
    if (gBackupOption == 0) Option2->setChecked(true);
    if (gBackupOption == 1) Option1->setChecked(true);
    if (gBackupOption == 2) Option3->setChecked(true);

    ReadBrowserFile();
    Text20->setText(gBrowserPath);
    // Only "F" turns the default browser off; whatever else was read counts as on. The global is
    // then brought to a plain "T" or "F".
    const bool useDefault = gUseOwnBrowser.trimmed() != QLatin1String("F");
    Check9->setChecked(useDefault);
    gUseOwnBrowser = useDefault ? QStringLiteral("T") : QStringLiteral("F");
}

// A list always ends in an empty slot to type a new code into. A list whose file is missing
// (a new installation without its code files) starts with that slot alone; the Save writes it.
void PrefFrm::loadCodeLists() {
    // Clearing first keeps a repeated load from doubling the entries. The files come from
    // gDataPath, the folder in use, and not from the folder shown in Text9.
    const auto fill = [](QListWidget *list, const QString &name) {
        list->clear();
        if (const auto lines = readSideFile(sideFilePath(gDataPath, name))) list->addItems(*lines);
        keepEmptySlot(list);
    };
    fill(List1, QStringLiteral("bins.txt"));
    fill(List2, QStringLiteral("oins.txt"));
}

// One blank row anywhere is enough, and a row of spaces counts as blank. A list "A", "" is left
// alone; once the blank becomes "B", a new empty row is added at the end.
void PrefFrm::keepEmptySlot(QListWidget *list) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().trimmed().isEmpty()) return;
    list->addItem(QString());
}

bool PrefFrm::event(QEvent *e) {
    // Marks the slot at every activation, not just the first. The event still goes on to QWidget
    // for its normal handling.
    if (e->type() == QEvent::WindowActivate) MarkFormOpen(FormSlot::PrefFrm);
    return QWidget::event(e);
}

bool PrefFrm::eventFilter(QObject *watched, QEvent *event) {
    // Any mouse button counts. Returning true ends the event here, so the label itself does not
    // see the release.
    if (watched == Label23 && event->type() == QEvent::MouseButtonRelease) {
        Label23_Click();
        return true;
    }
    // The event is passed on afterwards, so the list still handles the loss of focus itself. List4
    // has no filter, so an inspector stays highlighted while the user moves to the Del button,
    // which needs that highlight.
    if (event->type() == QEvent::FocusOut)
        if (auto *list = qobject_cast<QListWidget *>(watched)) list->clearSelection();
    return QWidget::eventFilter(watched, event);
}

// Works in a fixed order: Kalvo.ini, the globals, the desktop cover, the database folder, and last
// the starting numbers, whose folder depends on the step before.
bool PrefFrm::savePreferences() {
    IniValues v;
    v.dataFolder = Text9->text();
    v.muniName = Text1->text();
    v.muniAddress = Text3->text();
    v.muniCity = Text4->text();
    v.muniState = Text5->text();
    v.muniZip = Text6->text();
    v.muniPhone = Text7->text();
    // The last branch covers a stored value outside 0 to 2, where no button is on; it is written
    // back unchanged.
    v.backupOption = Option2->isChecked()   ? 0
                     : Option1->isChecked() ? 1
                     : Option3->isChecked() ? 2
                                            : gBackupOption;
    v.master = Check3->isChecked();
    v.hideDesktop = Check4->isChecked();
    v.desktopColor = gDesktopColor;
    v.desktopPicture = Text14->text();
    v.stateLaw = Text10->text();
    v.localLaw = Text11->text();
    v.checkScreenSize = Check5->isChecked();
    v.formsFolder = Text22->text();
    // The file comes before the globals, so a failed write leaves the running program's settings
    // as they were.
    if (!WriteIniFile(sideFilePath(appPath(), QStringLiteral("Kalvo.ini")), v)) return false;

    gMuniName = v.muniName;
    gBackupOption = v.backupOption;
    gIsMaster = v.master;
    gHideDesktop = v.hideDesktop;
    // Switching the option off removes a cover on show. Switching it on fetches the cover,
    // creating it if need be, and puts it behind the other windows.
    if (!gHideDesktop) {
        if (visibleCover()) ui::Forms::unload<Preview>();
    } else {
        SendToBack(&ui::Forms::get<Preview>());
    }
    if (Preview *cover = visibleCover()) {
        cover->setBackColor(gDesktopColor);
        coverPicture(*cover, v.desktopPicture);
    }
    // A blank box leaves the forms folder in use as it is.
    if (!v.formsFolder.trimmed().isEmpty()) gFormsPath = v.formsFolder.trimmed();

    const QString folder = Text9->text().trimmed();
    // Kalvo.ini already holds the new folder at this point. The question only decides whether this
    // session moves too: after No, gDataPathIni keeps the old folder, and the files that follow go
    // there.
    if (folder != dataFolderAtLoad_) {
        gAnswer = ui::MsgBox(tr("You have changed the master database location. Do you want to "
                                "SWITCH the database now to use the master database in the new "
                                "location you have specified?"),
                             ui::vbYesNo | ui::vbQuestion, tr(" Change Master Database Location"));
        if (gAnswer == ui::vbYes) {
            gDataPathIni = folder;
            // If a later file cannot be written the window stays open, and a second Save must not
            // ask the same question again.
            dataFolderAtLoad_ = folder;
            ValidateDatabaseFolder();
        }
    }
    // Must stand before the starting numbers are written, so that they land in the folder just
    // agreed on. Command1_Click uses gDataPath for the inspector list too.
    gDataPath = gDataPathIni;

    // A ticked box is stored as "-1", whatever the text box holds, and Form_Load turns that back
    // into a tick. The list is filled in the order WriteStartingNumbers expects.
    QStringList numbers;
    for (const StartingNumber &n : startingNumbers()) {
        *n.global =
            n.letComputerDecide->isChecked() ? QStringLiteral("-1") : n.box->text().trimmed();
        numbers << *n.global;
    }
    return WriteStartingNumbers(gDataPath, numbers);
}

void PrefFrm::Command1_Click() {
    // The preferences are an administrator's to change, whoever reached the window.
    if (!gIsAdmin) {
        ui::MsgBox(tr("Only an administrator can save the preferences."), ui::vbExclamation);
        return;
    }
    // Tab 1 is Codes. Saving from there leaves the fields of savePreferences unwritten, and saving
    // from the other two leaves the code lists unwritten.
    const int tab = SSTab1->currentIndex();
    if (tab != 1) {
        // Each failed write returns before the unload at the end, so the window keeps the user's
        // edits for another try. On the Codes tab, oins.txt is not attempted once bins.txt has
        // failed.
        if (!savePreferences()) return;
    } else if (!WriteCodeList(gDataPath, QStringLiteral("bins.txt"), entries(List1)) ||
               !WriteCodeList(gDataPath, QStringLiteral("oins.txt"), entries(List2))) {
        return;
    }
    // Stands after savePreferences because that call may have moved gDataPath; the inspectors then
    // go to the new folder.
    if (!WriteInspectorsList(gDataPath, entries(List4))) return;

    gDataPathDef = gDataPath;
    gBackupPath = Text8->text().trimmed();
    gCodesLink = Text19->text().trimmed();
    gGISServer = Text21->text().trimmed();
    WriteDefFile(gDataPathDef, gBackupPath, gCodesLink, gGISServer);

    SetMenusByRights();

    // With a blank link both browser.txt and the global keep what they had, even if the tick box
    // was changed.
    if (!Text20->text().trimmed().isEmpty()) {
        WriteBrowserFile(Text20->text(), Check9->isChecked());
        gUseOwnBrowser = Check9->isChecked() ? QStringLiteral("T") : QStringLiteral("F");
    }
    // Kept last, since the window must not be used once it is unloaded.
    ui::Forms::unload(this);
}

// Puts the desktop cover back to what it was on opening: shown if it was in use then, otherwise a
// cover brought up by Preview Desktop is removed. No file is written.
void PrefFrm::Command2_Click() {
    if (coverAtLoad_)
        SendToBack(&ui::Forms::get<Preview>());
    else if (visibleCover())
        ui::Forms::unload<Preview>();
    ui::Forms::unload(this);
}

void PrefFrm::pickFolder(QLineEdit *box, bool database) {
    // Backing out restores the folder from when the window opened, not the last one picked. With
    // C:\A on opening and D:\B picked since, cancelling a second browse brings back C:\A.
    const QString atLoad = database ? dataFolderAtLoad_ : formsFolderAtLoad_;
    gCancelled = false;
    const QString folder =
        BrowseForFolder(database ? tr("Locate the drive and directory containing the database "
                                      "files.")
                                 : tr("Locate the drive and directory containing the forms "
                                      "files."));
    if (folder.isEmpty()) {
        gCancelled = true;
        box->setText(atLoad);
        return;
    }
    const QString alert = FolderDriveAlert(DriveTypeText(folder).left(1).toUpper(), database);
    if (!alert.isEmpty()) {
        // No is the default button, so pressing Enter without reading refuses the drive. Any
        // answer but Yes is treated like a cancelled browse.
        gAnswer =
            ui::MsgBox(alert, ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2, tr(" Alert"));
        if (gAnswer != ui::vbYes) {
            gCancelled = true;
            box->setText(atLoad);
            return;
        }
    }
    // Only the box changes here; the folder takes effect in savePreferences.
    box->setText(folder);
}

void PrefFrm::Command3_Click() {
    pickFolder(Text9, true);
}

void PrefFrm::Command6_Click() {
    pickFolder(Text22, false);
}

void PrefFrm::Command5_Click() {
    gCancelled = false;
    // Here cancelling goes back to the text just before browsing, so an earlier pick in the same
    // session survives, unlike in pickFolder.
    backupBeforeBrowsing_ = Text8->text().trimmed();
    const QString folder =
        BrowseForFolder(tr("Locate the drive and directory to store the backup databases."));
    if (folder.isEmpty()) {
        gCancelled = true;
        Text8->setText(backupBeforeBrowsing_);
        return;
    }
    // The extra paragraph depends on whether "Automatic on Exit" is marked at this moment, saved
    // or not.
    const QString note =
        BackupDriveNote(DriveTypeText(folder).left(1).toUpper(), Option1->isChecked());
    if (!note.isEmpty()) ui::MsgBox(note, ui::vbOKOnly | ui::vbQuestion, tr(" Note"));
    Text8->setText(folder);
}

void PrefFrm::Command4_Click() {
    // The filter is a chain of pairs split by "|": a description, then its patterns joined by
    // semicolons. A missing "|" would shift every pair after it.
    PickFile(this, tr("Select Background Picture"),
             tr("All picture files ") +
                 QStringLiteral("|*.bmp;*.dib;*.gif;*.jpg;*.wmf;*.emf;*.ico;*.cur|") +
                 tr("Bitmaps (*.bmp;*.dib)") + QStringLiteral("|*.bmp;*.dib|") +
                 tr("JPEG images (*.jpg)") + QStringLiteral("|*.jpg|") + tr("GIF images (*.gif)") +
                 QStringLiteral("|*.gif|") + tr("Metafiles (*.wmf;*.emf)") +
                 QStringLiteral("|*.wmf;*.emf|") + tr("Icons (*.ico;*.cur)") +
                 QStringLiteral("|*.ico;*.cur|") + tr("All Files (*.*)") + QStringLiteral("|*.*"));
    if (gCancelled) return;
    Text14->setText(gPathFolder);
    // A cover already on show changes at once. Otherwise the choice waits in Text14 for Preview
    // Desktop or Save.
    if (Preview *cover = visibleCover()) coverPicture(*cover, gPathFolder);
}

void PrefFrm::Label23_Click() {
    const QColor start = Label5->palette().color(Label5->backgroundRole());
    const auto picked = ui::pickColor(this, start);
    // The result is optional, and a cancelled dialog leaves both the colour and the swatch alone.
    if (!picked) {
        gCancelled = true;
        return;
    }
    // Set before showSwatch, which reads it. savePreferences also takes the colour from here,
    // since no widget holds it.
    gDesktopColor = qint32(FromQColor(*picked));
    showSwatch();
    if (Preview *cover = visibleCover()) cover->setBackColor(gDesktopColor);
}

// Shows the choices as they stand on screen, before any Save, and creates the cover if there is
// none.
void PrefFrm::prevcmd_Click() {
    Preview &cover = ui::Forms::get<Preview>();
    cover.setBackColor(gDesktopColor);
    coverPicture(cover, Text14->text());
    SendToBack(&cover);
    // Brings this window back to the front after the cover has been placed behind.
    activateWindow();
}

void PrefFrm::RuvoXPButton1_Click() {
    ui::Forms::showModal(ui::Forms::get<HeaderFrm>());
}

void PrefFrm::Command7_Click() {
    const QString name = Text15->text().trimmed();
    if (name.isEmpty()) {
        ui::MsgBox(tr("Type the Inspector's name prior to clicking the 'Add' button."),
                   ui::vbOKOnly);
        return;
    }
    // The name is only in the list until Save writes the inspector file.
    List4->addItem(name);
    Text15->clear();
}

void PrefFrm::Command9_Click() {
    QListWidgetItem *item = List4->currentItem();
    // Qt can keep a current row that is not highlighted, so both are tested; otherwise Del could
    // remove a name the user does not see marked.
    if (!item || !item->isSelected()) {
        ui::MsgBox(tr("Highlight the name to remove before clicking the 'Del' button."),
                   ui::vbOKOnly);
        return;
    }
    // takeItem gives the row up to the caller, so it has to be deleted here.
    delete List4->takeItem(List4->row(item));
    // List4_Click copied the name into this box, and it goes together with the row.
    Text15->clear();
}

void PrefFrm::List4_Click() {
    if (QListWidgetItem *item = List4->currentItem()) Text15->setText(item->text().trimmed());
}

void PrefFrm::List_DblClick(QListWidget *list, QListWidgetItem *item) {
    if (!item) return;
    editval &dialog = ui::Forms::get<editval>();
    dialog.Text1->setText(item->text());
    // Cancel is assumed beforehand, so closing the dialog in any way that does not reset the flag
    // leaves the entry unchanged.
    gCancelled = true;
    ui::Forms::showModal(dialog);
    if (gCancelled) return;
    item->setText(gPassText);
    // Opening the dialog took the focus from the list, and eventFilter cleared the highlight;
    // these two lines bring it back to the edited row.
    list->setCurrentItem(item);
    item->setSelected(true);
    // Typing into the last empty slot uses it up, so a new one is added for the next code.
    if (list == List1 || list == List2) keepEmptySlot(list);
}
