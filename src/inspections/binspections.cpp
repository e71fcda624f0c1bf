#include "inspections/binspections.h"

#include "controls/pictures.h"
#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "inspections/inspectioncodes.h"
#include "records/formsetup.h"
#include "records/formwidgets.h"
#include "records/textbox.h"

#include <QDateEdit>
#include <QHeaderView>

using namespace records;

namespace {

const records::ModuleSpec kInspectionModule = [] {
    records::ModuleSpec spec{Module::Inspections,
                             FormSlot::BInspections,
                             "INSPDTL",
                             "RECNO",
                             "STATUS",
                             "Select * from INSPDTL order by [RECNO]"};
    spec.unreadableRow = records::UnreadableRow::Empty;
    spec.emptyLibraryKey = true;
    spec.voidRowColour = records::voidedRowColour();
    spec.listClickYields = true;
    spec.listColumns = {
        {QStringLiteral(" ICN "), 800},       {QStringLiteral(" Cat "), 900},
        {QStringLiteral(" Typ "), 1500},      {QStringLiteral(" Date "), 1080},
        {QStringLiteral(" Result "), 900},    {QStringLiteral(" Inspector "), 945},
        {QStringLiteral(" Comments "), 2100}, {QStringLiteral(" Permit"), 1100},
    };
    return spec;
}();

} // namespace

BInspections::BInspections(QWidget *parent)
    : RecordWindow(kInspectionModule, parent), PassBoxes(this) {
    setupUi(this);
    records::restoreFormNames(*this);
    records::fillByName(*this, Text1, QStringLiteral("Text1"));
    pictures::show(Image5, QStringLiteral("emblem-important"));
    // "No next inspection" is its lowest date, shown blank rather than as 01/01/1910 (a form
    // cannot hold a text of one space).
    DTPicker3->setMinimumDate(inspections::kNoNextInspection);
    DTPicker3->setSpecialValueText(QStringLiteral(" "));
    pictures::show(Image4, QLatin1String(pictures::kVoid));
    records::markAsStamp(Label14);
    records::markAsStamp(Image4);
    pictures::show(Image2, QStringLiteral("view-list"));
    ListView1->header()->setSectionsClickable(true);
    showToolPictures(iNote, recinfod, IDoc, IPic, iFee);
    pictures::show(iLook, QStringLiteral("go-jump"));
    connectCommands();

    Form_Load();
}

BInspections::~BInspections() = default;

void BInspections::closeEvent(QCloseEvent *event) {
    // Closed by its frame or by Quit: the permit it was opened on is handed back at once, before
    // a window opened next sets its own.
    gLookupKey.clear();
    RecordWindow::closeEvent(event);
}
