/*
 * Settles what each fire printout is made of: a number picks the template, addressee and merge
 * steps, two helpers replace or remove the window's codes in a rich text box, and the checklist
 * tables become column pieces. The tables are globals counted from 1 that are read here and not
 * changed, so the visit's results must be loaded before checklistPieces() is called. It relies on
 * hasItem() to drop groups and on hasIFail() to decide on notes.
 */
#include "fire/fireprint.h"

#include "core/globals.h"
#include "core/vbformat.h"
#include "documents/templatemerge.h"
#include "fire/firechecklist.h"
#include "platform/rtf/richtextbox.h"

namespace fire {

QStringList visitPrintTypes() {
    // The place in this list, counted from 1, is the number printoutOf() takes: the third entry
    // pairs with case 3, fsched.rtf to the owner. Reordering it means renumbering the cases.
    return {QStringLiteral("Inspection Report to Owner"),
            QStringLiteral("Inspection Report to Occupant"),
            QStringLiteral("Scheduled Inspection Notice to Owner"),
            QStringLiteral("Scheduled Inspection Notice to Occupant"),
            QStringLiteral("Fee Due Notice to Owner"),
            QStringLiteral("Fee Due Notice to Occupant"),
            QStringLiteral("Remedial Notice to Owner"),
            QStringLiteral("Remedial Notice to Occupant"),
            QStringLiteral("Certificate of Fire Compliance")};
}

QStringList parcelPrintTypes() {
    return {QStringLiteral("Parcel General Info"), QStringLiteral("Parcel Inspection"),
            QStringLiteral("Parcel Cert. of Compliance"),
            QStringLiteral("Parcel Application  for Cert. of Compliance")};
}

std::optional<Printout> printoutOf(int number, const QString &customTemplate) {
    const auto visit = [](const char *file, Addressee to, bool page2 = false) {
        return Printout{QString::fromLatin1(file), to, true, page2};
    };
    switch (number) {
    case 0:
        return Printout{QStringLiteral("fgeneral.rtf"), Addressee::None, false, false};
    case 1:
        return visit("frep.rtf", Addressee::Owner, true);
    case 2:
        return visit("frep.rtf", Addressee::Occupant, true);
    case 3:
        return visit("fsched.rtf", Addressee::Owner);
    case 4:
        return visit("fsched.rtf", Addressee::Occupant);
    case 5:
        return visit("fdue.rtf", Addressee::Owner);
    case 6:
        return visit("fdue.rtf", Addressee::Occupant);
    case 7:
        return visit("fireinsp.rtf", Addressee::Owner);
    case 8:
        return visit("fireinsp.rtf", Addressee::Occupant);
    case 9:
        return visit("firecert.rtf", Addressee::Occupant);
    case kCustomPrintout:
        return Printout{customTemplate, Addressee::Occupant, true, false};
    // Unlike the visit letters, these two go to the occupant without a visit merge.
    case 15:
        return Printout{QStringLiteral("fmrcert.rtf"), Addressee::Occupant, false, false};
    case 16:
        return Printout{QStringLiteral("fmcapp.rtf"), Addressee::Occupant, false, false};
    default:
        return std::nullopt;
    }
}

std::optional<int> parcelPrintoutNumber(int position) {
    // Position 1 gives the number 0, so callers have to test the optional itself, not the number
    // in it.
    switch (position) {
    case 1:
        return 0;
    case 3:
        return 15;
    case 4:
        return 16;
    default:
        return std::nullopt;
    }
}

// ---- Codes --------------------------------------------------------------------------------------

void subVerify(const QString &code, const QString &value, const QDate &emptyDate,
               rtf::RichTextBox &box) {
    const auto when = VbDateValue(value);
    if (!when) return;
    // Only the date part is compared. Any other date goes in as the text passed, without
    // reformatting.
    const QString replacement = when->date() == emptyDate ? QStringLiteral("N/A") : value;
    MergeCode(code, replacement, mergeAsIs, box);
}

std::optional<int> subHang(const QString &code, rtf::RichTextBox &box) {
    const int at = box.Find(code);
    if (at < 0) return std::nullopt;
    // Read the digits before the selection is cleared. At the end of the text mid() may give fewer
    // than four characters, and the selection length follows what was found: "%of0720" loses seven
    // characters and yields 720.
    const QString digits = box.Text().mid(at + code.size(), 4);
    box.setSelStart(at);
    box.setSelLength(int(code.size() + digits.size()));
    box.setSelText(QString());
    return ToInt(Val(digits));
}

// ---- The checklist ------------------------------------------------------------------------------

namespace {

QChar firstOf(const QString &text) {
    return text.isEmpty() ? QChar() : text[0];
}

} // namespace

bool hasItem(int group) {
    if (group < 1 || group > kMaxGroups) return false;
    for (int i = 1; i <= kMaxItems; ++i) {
        const QChar c = firstOf(gFireChecklist[group][i][2]);
        // The first character decides, in capitals only: "N/R" and a leading slash are no result,
        // while "P" is one.
        if (!c.isNull() && c != QLatin1Char('N') && c != QLatin1Char('/')) return true;
    }
    return false;
}

bool hasIFail(int group) {
    if (group < 1 || group > kMaxGroups) return false;
    for (int i = 1; i <= kMaxItems; ++i) {
        const QChar c = firstOf(gFireChecklist[group][i][2]);
        if (c == QLatin1Char('I') || c == QLatin1Char('F')) return true;
    }
    return false;
}

QList<ChecklistPiece> checklistPieces(int printout, const QStringList &notes) {
    const QString crlf = QStringLiteral("\r\n");
    const bool form = printout == 99;
    QList<ChecklistPiece> pieces;
    int column = 1;
    for (int g = 1; g <= gFireGroupCount && g <= kMaxGroups; ++g) {
        // A skipped group leaves the column alone, so the alternation runs over printed groups:
        // results in groups 1, 3 and 4 land in columns 1, 2 and 1.
        if (!form && !hasItem(g)) continue;
        const qsizetype before = pieces.size();
        const QString &name = gFireGroupName[g];
        QString heading = crlf + name + crlf;
        if (!form) heading += QString(name.size(), QLatin1Char('=')) + crlf;
        pieces.append({column, heading, 0});
        for (int i = 1; i <= kMaxItems; ++i) {
            const QString item = gFireChecklist[g][i][1];
            if (item.trimmed().isEmpty()) continue;
            if (form) {
                pieces.append({column, QStringLiteral("[    ] ") + item + crlf, 0});
                continue;
            }
            const QChar c = firstOf(gFireChecklist[g][i][2]);
            // An item with an empty result still prints in a group that has results, with two
            // blanks before its text.
            if (c == QLatin1Char('N')) continue;
            if (c == QLatin1Char('F'))
                pieces.append({column, QStringLiteral("F**") + item + crlf, 1});
            else
                pieces.append(
                    {column,
                     (c.isNull() ? QString() : QString(c)) + QStringLiteral("  ") + item + crlf,
                     0});
        }
        // Groups count from 1 and notes from 0, so group 3 reads notes[2]; a list that is too
        // short gives no note.
        const QString note = g - 1 < notes.size() ? notes[g - 1].trimmed() : QString();
        if (hasIFail(g) && !note.isEmpty())
            pieces.append({column, QStringLiteral("Notes: ") + note + crlf, 0});
        if (pieces.size() > before) column = column == 1 ? 2 : 1;
    }
    return pieces;
}

bool printedInRun(const QString &result) {
    // Two letters are needed because "Pass" and "Pending" share the first. An empty result counts
    // as printed.
    return result.left(2).toUpper() != QLatin1String("PE");
}

} // namespace fire
