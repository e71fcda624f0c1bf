#include "fees/feesfrm.h"

#include "controls/pictures.h"
#include "controls/ruvoxpbutton.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "corewindows/datepicker.h"
#include "corewindows/menucommands.h"
#include "corewindows/winhelpers.h"
#include "fees/feelines.h"
#include "platform/ui/forms.h"
#include "platform/ui/twips.h"
#include "records/formboxtext.h"
#include "records/formwidgets.h"
#include "records/textbox.h"

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

const records::ModuleSpec kFeeModule = [] {
    records::ModuleSpec spec{Module::Fees, FormSlot::feesfrm, "PBFEES",
                             "SEQ",        "PBFSTATUS",       "Select * from PBFEES order by SEQ"};
    spec.unreadableRow = records::UnreadableRow::Empty;
    // The data control reports its own errors: no database-location or bad-search dialog here.
    spec.dataErrors = records::DataErrors::NotHandled;
    spec.voidedValue = "V";
    spec.validValue = "A";
    return spec;
}();

QLabel *label(QWidget *parent, const QString &text, int left, int top, int width) {
    auto *l = new QLabel(text, parent);
    l->setGeometry(twips(left, top, width, 255));
    return l;
}

TextBox *textBox(QWidget *parent, const QString &name, int left, int top, int width,
                 int height = 285) {
    auto *box = new TextBox(parent, height > 285);
    box->setObjectName(name);
    box->setGeometry(twips(left, top, width, height));
    return box;
}

QComboBox *comboBox(QWidget *parent, const char *name, int left, int top, int width,
                    const QStringList &items) {
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    c->setCurrentText(QStringLiteral("<select>"));
    c->setGeometry(twips(left, top, width, 315));
    return c;
}

QDateEdit *datePicker(QWidget *parent, const char *name, int left, int top) {
    auto *d = new DatePicker(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setGeometry(twips(left, top, 1500, 315));
    return d;
}

RuvoXPButton *button(QWidget *parent, const char *name, const QString &caption, int left, int top,
                     int width, const QString &tip = {}) {
    auto *b = new RuvoXPButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(twips(left, top, width, 375));
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

QPushButton *moveButton(QWidget *parent, const char *name, const QString &caption, int left) {
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(twips(left, 6840, 450, 345));
    return b;
}

} // namespace

feesfrm::feesfrm(QWidget *parent) : RecordWindow(kFeeModule, parent), PassBoxes(this) {
    setObjectName(QStringLiteral("feesfrm"));
    setWindowTitle(tr("Fees Management"));
    setFixedSize(twips(10560), twips(7800));
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    buildMenus();
    buildControls();
    buildLibraryMenu();
    connectCommands();
    Form_Load();
}

feesfrm::~feesfrm() = default;

QString feesfrm::verboseCode(const QString &code) {
    return fees::verboseCode(code);
}

void feesfrm::setFeeFields() {
    fees::setFeeFields();
}

void feesfrm::buildMenus() {
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    menuBar->setGeometry(0, 0, twips(10560), twips(300));
    auto item = [](QMenu *menu, const char *name, const QString &text) {
        QAction *a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    File = menuBar->addMenu(tr("&File"));
    File->setObjectName(QStringLiteral("File"));
    delr = item(File, "delr", tr("Void Record"));
    File->addSeparator();
    doprint = item(File, "doprint", tr("&Print.."));
    printreceipt = item(File, "printreceipt", tr("Print Receipt"));
    File->addSeparator();
    Quit = item(File, "Quit", tr("&Exit Fees"));
    options = menuBar->addMenu(tr("&Reports"));
    options->setObjectName(QStringLiteral("options"));
    buildReportsMenu();
    help = menuBar->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("help"));
    dohelp = item(help, "dohelp", tr("Help.."));
    contact = item(help, "contact", tr("Contact Morvane.."));
    help->addSeparator();
    About = item(help, "About", tr("&About.."));
}

void feesfrm::buildControls() {
    // The hand-over boxes lie below the visible area; their first texts are the design's.
    const char *initial[] = {"Text2", "Text4", "Text5", "Text6", "Text7"};
    std::array<QLineEdit *, 5> passes{};
    for (int i = 0; i < 5; ++i) {
        passes[size_t(i)] = new QLineEdit(QString::fromLatin1(initial[i]), this);
        passes[size_t(i)]->setObjectName(QStringLiteral("vPass%1").arg(i + 1));
        passes[size_t(i)]->setGeometry(twips(120 + 1200 * i, 9000, 1100, 285));
        passes[size_t(i)]->hide();
    }
    vPass1 = passes[0];
    vPass2 = passes[1];
    vPass3 = passes[2];
    vPass4 = passes[3];
    vPass5 = passes[4];

    Label32 = new QLabel(this);
    Label32->setObjectName(QStringLiteral("Label32"));
    Label32->setGeometry(twips(120, 360, 10300, 330));
    QFont big = Label32->font();
    big.setPointSize(12);
    big.setBold(true);
    Label32->setFont(big);
    Label33 = label(this, tr("Case #"), 120, 780, 600);
    Text2 = textBox(this, QStringLiteral("Text2"), 720, 750, 1800);
    Text2->setMaxLength(20);
    Text2->setEnabled(false);
    label(this, tr("Fee Category:"), 2640, 780, 1080);
    Combo1 = comboBox(this, "Combo1", 3720, 750, 1900, fees::feeCategoryNames());
    label(this, tr("Section    Block       Lot"), 5760, 600, 2400);
    label(this, tr("s1       s2"), 8880, 600, 1200);
    for (int i = 2; i <= 6; ++i) {
        Text1[size_t(i)] =
            textBox(this, arrayBoxName(QStringLiteral("Text1"), i), 5760 + (i - 2) * 900, 840, 840);
        Text1[size_t(i)]->setEnabled(false);
    }

    label(this, tr("Purpose/Description of Payment:"), 120, 1260, 3000);
    Text3[1] = textBox(this, QStringLiteral("Text3(1)"), 120, 1500, 4200);
    label(this, tr("Amount Charged:"), 4440, 1260, 1400);
    Text3[2] = textBox(this, QStringLiteral("Text3(2)"), 4440, 1500, 1300);
    label(this, tr("Amount Paid:"), 5880, 1260, 1400);
    Text3[3] = textBox(this, QStringLiteral("Text3(3)"), 5880, 1500, 1300);
    label(this, tr("Balance Due:"), 7320, 1260, 1400);
    Text3[4] = textBox(this, QStringLiteral("Text3(4)"), 7320, 1500, 1300);
    label(this, tr("Method of Payment:"), 120, 1920, 1600);
    Combo11 = comboBox(this, "Combo11", 120, 2160, 1900, fees::paymentMethods());
    label(this, tr("Payment ID (e.g. check #)"), 2160, 1920, 2200);
    Text3[5] = textBox(this, QStringLiteral("Text3(5)"), 2160, 2160, 1700);
    label(this, tr("Date Entered:"), 4440, 1920, 1300);
    DTPicker1 = datePicker(this, "DTPicker1", 4440, 2160);
    label(this, tr("Date Paid:"), 6060, 1920, 1300);
    DTPicker2 = datePicker(this, "DTPicker2", 6060, 2160);
    label(this, tr("Date Due:"), 7680, 1920, 1300);
    DTPicker4 = datePicker(this, "DTPicker4", 7680, 2160);

    auto *party = new QGroupBox(tr(" Responsible Party "), this);
    party->setGeometry(twips(120, 2580, 8800, 1500));
    label(party, tr("Name:"), 120, 300, 700);
    Text3[6] = textBox(party, QStringLiteral("Text3(6)"), 840, 270, 3400);
    label(party, tr("Address:"), 120, 690, 700);
    Text3[7] = textBox(party, QStringLiteral("Text3(7)"), 840, 660, 5400);
    label(party, tr("Phone:"), 4380, 300, 600);
    Text3[8] = textBox(party, QStringLiteral("Text3(8)"), 5000, 270, 1800);
    label(party, tr("Email:"), 120, 1080, 700);
    Text3[9] = textBox(party, QStringLiteral("Text3(9)"), 840, 1050, 3400);
    label(party, tr("Same As (from origin form):"), 6400, 690, 2300);
    Option9 = new QRadioButton(tr("Owner"), party);
    Option9->setObjectName(QStringLiteral("Option9"));
    Option9->setAutoExclusive(false);
    Option9->setGeometry(twips(6400, 1020, 1200, 255));

    Label14 = new QLabel(tr("V  O  I  D"), this);
    records::markAsStamp(Label14);
    Label14->setObjectName(QStringLiteral("Label14"));
    Label14->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Label14->setGeometry(twips(9120, 1500, 1300, 330));
    Label14->hide();
    Image4 = new QLabel(QStringLiteral("\u2716"), this);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setStyleSheet(QStringLiteral("color: red;"));
    Image4->setGeometry(twips(9120, 1860, 480, 480));
    records::markAsStamp(Image4);
    pictures::show(Image4, QLatin1String(pictures::kVoid));
    Image4->hide();
    // The calculator picture: shown when the desktop has a calculator program (Form_Load).
    Image5 = new QLabel(this);
    Image5->setObjectName(QStringLiteral("Image5"));
    Image5->setToolTip(tr(" Calculate values for me "));
    Image5->setGeometry(twips(8700, 1470, 360, 360));
    Image5->setAlignment(Qt::AlignCenter);
    Image5->setCursor(Qt::PointingHandCursor);
    pictures::show(Image5, QStringLiteral("accessories-calculator"));
    Image5->hide();

    label(this, tr("Fees Listing:"), 120, 4140, 1500);
    ListView3 = new QTreeWidget(this);
    ListView3->setObjectName(QStringLiteral("ListView3"));
    ListView3->setRootIsDecorated(false);
    ListView3->setUniformRowHeights(true);
    ListView3->setAllColumnsShowFocus(true);
    ListView3->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView3->setGeometry(twips(120, 4380, 10300, 1900));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPointSize(8);
    Label1->setFont(fixed);
    Label1->setGeometry(twips(120, 6300, 10300, 285));
    Label1->hide();
    Label40 = new QLabel(this);
    Label40->setObjectName(QStringLiteral("Label40"));
    Label40->setGeometry(twips(2100, 6900, 2400, 255));

    IMoveFirst = moveButton(this, "IMoveFirst", QStringLiteral("|<"), 120);
    IMovePrev = moveButton(this, "IMovePrev", QStringLiteral("<"), 600);
    IMoveNext = moveButton(this, "IMoveNext", QStringLiteral(">"), 1080);
    IMoveLast = moveButton(this, "IMoveLast", QStringLiteral(">|"), 1560);
    const int row = 7260;
    INew = button(this, "INew", tr("&New"), 120, row, 900);
    IAdd = button(this, "IAdd", tr("&Add"), 1080, row, 900);
    IEdit = button(this, "IEdit", tr("&Edit"), 2040, row, 900);
    ISave = button(this, "ISave", tr("&Save"), 3000, row, 900);
    ICancel = button(this, "ICancel", tr("&Cancel"), 3960, row, 900);
    ILocate = button(this, "ILocate", tr("&Locate"), 4920, row, 900);
    iPrint = button(this, "iPrint", QString(), 5940, row, 450, tr(" Print Current Record "));
    recinfod = button(this, "recinfod", QString(), 6450, row, 450, tr(" Record Info "));
    IDoc = button(this, "IDoc", QString(), 6960, row, 450);
    IPic = button(this, "IPic", QString(), 7470, row, 450);
    pictures::show(iPrint, QStringLiteral("document-print"));
    records::showToolPictures(nullptr, recinfod, IDoc, IPic, nullptr);
    mexit = button(this, "mexit", tr(" Exit"), 9360, row, 1000);
    // The administrator's delete button waits outside the visible area until Ctrl+U.
    iDelete = button(this, "iDelete", tr("Delete"), 120, 8000, 900);
    iReset = button(this, "iReset", QString(), 8000, row, 450, tr(" Reread the entire database"));
    pictures::show(iReset, QStringLiteral("view-refresh"));
    iReset->hide();
}

void feesfrm::connectCommands() {
    connect(INew, &RuvoXPButton::Click, this, &feesfrm::INew_Click);
    connect(IAdd, &RuvoXPButton::Click, this, &feesfrm::IAdd_Click);
    connect(IEdit, &RuvoXPButton::Click, this, &feesfrm::IEdit_Click);
    connect(ISave, &RuvoXPButton::Click, this, &feesfrm::ISave_Click);
    connect(ICancel, &RuvoXPButton::Click, this, &feesfrm::ICancel_Click);
    connect(iDelete, &RuvoXPButton::Click, this, &feesfrm::iDelete_Click);
    connect(iReset, &RuvoXPButton::Click, this, &feesfrm::iReset_Click);
    connect(iPrint, &RuvoXPButton::Click, this, &feesfrm::doprint_Click);
    connect(recinfod, &RuvoXPButton::Click, this, &feesfrm::showRecordInfo);
    connect(mexit, &RuvoXPButton::Click, this, &feesfrm::Quit_Click);
    connect(IMoveFirst, &QPushButton::clicked, this, &feesfrm::IMoveFirst_Click);
    connect(IMovePrev, &QPushButton::clicked, this, &feesfrm::IMovePrev_Click);
    connect(IMoveNext, &QPushButton::clicked, this, &feesfrm::IMoveNext_Click);
    connect(IMoveLast, &QPushButton::clicked, this, &feesfrm::IMoveLast_Click);
    connect(delr, &QAction::triggered, this, &feesfrm::delr_Click);
    connect(doprint, &QAction::triggered, this, &feesfrm::doprint_Click);
    connect(printreceipt, &QAction::triggered, this, &feesfrm::printreceipt_Click);
    connect(Quit, &QAction::triggered, this, &feesfrm::Quit_Click);
    connect(dohelp, &QAction::triggered, this,
            [this] { ShowHelp(this, appPath() + QStringLiteral("/tov.chm"), 0); });
    connect(contact, &QAction::triggered, this, &ShowContactPage);
    connect(Option9, &QRadioButton::clicked, this, &feesfrm::Option9_Click);
    connect(ListView3, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { ListView3_ItemClick(item); });
    // Leaving an entry box recomputes the balance; Ctrl+U reaches the window from any control.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

bool feesfrm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FocusOut)
        for (int i = 1; i <= fees::kFeeBoxCount; ++i)
            if (watched == Text3[size_t(i)]) Text3_LostFocus();
    if (event->type() == QEvent::MouseButtonRelease && watched == Image5) Image5_Click();
    if (event->type() == QEvent::MouseButtonPress && (watched == IDoc || watched == IPic))
        libraryButtonPressed(watched, *static_cast<QMouseEvent *>(event));
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_U &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            if (gIsAdmin) {
                iDelete->move(twips(120), twips(2610));
                iDelete->show();
                iDelete->raise();
            }
            return true;
        }
    }
    return RecordWindow::eventFilter(watched, event);
}

void feesfrm::Quit_Click() {
    ui::Forms::unload(this);
}
