// The quick search of the parcel repository window: the Quick Locate layout and the record
// source built from what was typed there.
#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "data/sblkey.h"
#include "parcels/sblfrm.h"
#include "platform/ui/twips.h"
#include "records/examplesearch.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTreeView>

namespace {

constexpr int kLocateWidth = 6255, kLocateHeight = 3480;

bool holdsText(const QString &text) {
    return !text.trimmed().isEmpty();
}

} // namespace

void sblfrm::iLook_Click() {
    for (int i = 2; i <= 6; ++i)
        Text1[size_t(i)]->clear();
    Text2->clear();
    Text3->clear();
    Text4->clear();
    Text5->clear();
    resize(twips(kLocateWidth), twips(kLocateHeight));
    ListView1->hide();
    showSearchPanel(true);
}

void sblfrm::ILocate_Click() {
    searchRepository();
    iReset->show();
}

void sblfrm::ICancel_Click() {
    listLayout();
}

void sblfrm::searchRepository() {
    bool keyTyped = false;
    for (int i = 2; i <= 6; ++i)
        keyTyped = keyTyped || holdsText(Text1[size_t(i)]->text());
    // Each typed value is one contains condition: quotes doubled, % and _ keep their pattern
    // meaning, the other pattern characters match themselves.
    QStringList conditions;
    auto contains = [&](const char *column, const QString &text) {
        return QLatin1String(column) + QStringLiteral(" LIKE ") + records::containsPattern(text);
    };
    if (keyTyped) {
        QString key = MakeSBL(*this);
        mySBL = TrimSBL(key);
        conditions << contains("SBLF", mySBL);
    }
    if (holdsText(Text2->text())) conditions << contains("ASSOC", Text2->text().trimmed());
    if (holdsText(Text4->text())) conditions << contains("PERMIT", Text4->text().trimmed());
    if (holdsText(Text5->text())) conditions << contains("LOCN1", Text5->text().trimmed());
    const QString notes = Text3->toPlainText().trimmed();
    if (!notes.isEmpty())
        conditions << QLatin1Char('(') + contains("NOTES", notes) + QStringLiteral(" OR ") +
                          contains("HISTORICAL", notes) + QLatin1Char(')');
    if (conditions.isEmpty()) return;
    sblSource = QStringLiteral("Select * from SBL where ") +
                conditions.join(QStringLiteral(" AND ")) + QStringLiteral(" order by [SBLF]");
    refreshList();
    if (!gCancelled) listLayout();
}
