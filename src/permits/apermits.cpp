#include "permits/apermits.h"

#include "controls/pictures.h"
#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "corewindows/datepicker.h"
#include "platform/ui/forms.h"
#include "records/formsetup.h"
#include "records/formwidgets.h"
#include "records/textbox.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {

const records::ModuleSpec kPermitModule = [] {
    records::ModuleSpec spec{Module::Permits, FormSlot::APermits,
                             "BLDGPERM",      "PERMIT",
                             "STATUS",        "Select * from BLDGPERM order by PERMIT"};
    spec.listClickYields = true;
    return spec;
}();

// A date box laid over the text part of its picker; the picker's drop-down button stays free.
TextBox *dateOverPicker(QDateEdit *picker, const QString &boxName) {
    picker->setMinimumDate(QDate(1900, 1, 1));
    picker->setMaximumDate(QDate(2298, 12, 31));
    // The box lies over the picker's own text and leaves its drop-down button free; a child of
    // the picker, so the two are one control on the page.
    TextBox *box = records::formTextBox(picker, boxName, 0, 0, 1280, 10, QString(), 315);
    box->setText(QStringLiteral("N/A"));
    box->raise();
    return box;
}

} // namespace

APermits::APermits(QWidget *parent) : RecordWindow(kPermitModule, parent), PassBoxes(this) {
    ins = new db::DataControl(QStringLiteral("ins"), this);
    cont = new db::DataControl(QStringLiteral("cont"), this);
    setupUi(this);
    records::restoreFormNames(*this);
    records::fillByName(*this, Text1, QStringLiteral("Text1"));
    pictures::show(Image5, QStringLiteral("emblem-important"));
    // The calendar picture of the expiry box, as it shows while the fields are closed and open.
    pictures::show(Image2, QStringLiteral("x-office-calendar"), QIcon::Disabled);
    pictures::show(Image3, QStringLiteral("x-office-calendar"));
    pictures::show(Image6, QStringLiteral("edit-find"));
    // The void banner and its stamp lie over the record.
    pictures::show(Image4, QLatin1String(pictures::kVoid));
    for (QLabel *stamp : {Image4, Label14})
        records::markAsStamp(stamp);
    // Its lowest date stands for "no date" and shows blank: the placeholder while searching (a
    // form cannot hold a text of spaces only).
    DTPicker1->setSpecialValueText(QStringLiteral(" "));
    ListView1->header()->setSectionsClickable(true);
    Text13 = dateOverPicker(DTPicker2, QStringLiteral("Text13"));
    Text14 = dateOverPicker(DTPicker3, QStringLiteral("Text14"));
    records::showToolPictures(iNote, recinfod, IDoc, IPic, iFee);

    connectReportsMenu();
    connectListButton();
    connectCommands();
    connectTabs();
    buildLinks();
    connectEditing();

    Form_Load();
}

APermits::~APermits() = default;

void APermits::connectCommands() {
    connectBrowse({IMoveFirst, IMovePrev, IMoveNext, IMoveLast, ListView1, iReset});
    connect(iReset, &RuvoXPButton::Click, this, &APermits::iReset_Click);
    connect(RuvoXPButton1, &RuvoXPButton::Click, this, &APermits::iReset_Click);
    connect(INew, &RuvoXPButton::Click, this, &APermits::INew_Click);
    connect(newr, &QAction::triggered, this, &APermits::INew_Click);
    connect(IEdit, &RuvoXPButton::Click, this, &APermits::IEdit_Click);
    connect(ICancel, &RuvoXPButton::Click, this, &APermits::ICancel_Click);
    connect(recinfod, &RuvoXPButton::Click, this, &APermits::showRecordInfo);
    connect(Quit, &QAction::triggered, this, [this] { ui::Forms::unload(this); });
}
