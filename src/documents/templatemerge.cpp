#include "documents/templatemerge.h"

#include "core/globals.h"
#include "core/vbformat.h"
#include "documents/valueformat.h"
#include "platform/rtf/richtextbox.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>
#include <vector>

namespace {

// The stretches of text a merge inserted, kept beside the document so no later search finds a
// code inside a value. Their ends are cursors that move with later edits; text typed or
// appended right before or after a value stays outside it.
class MergedValues : public QObject {
public:
    explicit MergedValues(QTextDocument *doc) : QObject(doc) { setObjectName(kName); }

    static MergedValues &of(QTextDocument *doc) {
        QObject *found = doc->findChild<QObject *>(kName, Qt::FindDirectChildrenOnly);
        auto *values = dynamic_cast<MergedValues *>(found);
        return values ? *values : *new MergedValues(doc);
    }

    void add(QTextDocument *doc, int from, int to) {
        if (to <= from) return;
        QTextCursor start(doc), end(doc);
        start.setPosition(from);
        end.setPosition(to);
        end.setKeepPositionOnInsert(true);
        ranges_.push_back({start, end});
    }

    void clear() { ranges_.clear(); }

    // True when any character of [at, at + length) lies inside an inserted value.
    bool overlaps(int at, int length) {
        // Values whose text is gone (a new document loaded, text deleted) are forgotten.
        std::erase_if(ranges_,
                      [](const Range &r) { return r.end.position() <= r.start.position(); });
        for (const Range &r : ranges_)
            if (at < r.end.position() && at + length > r.start.position()) return true;
        return false;
    }

private:
    static constexpr const char *kName = "kalvoMergedValues";
    struct Range {
        QTextCursor start, end;
    };
    std::vector<Range> ranges_;
};

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// True when the text at the position goes on with the name of a longer code ("%al" at the start
// of "%ALOT"): the longer code is the one that stands there.
bool startsLongerCode(rtf::RichTextBox &box, const QString &code, int at) {
    if (!code.startsWith(u'%') || !isNameChar(code.back())) return false;
    const QString &text = box.Text();
    const qsizetype next = at + code.size();
    // A value merged right after the code is no part of the template's text.
    return next < text.size() && isNameChar(text.at(next)) &&
           !MergedValues::of(box.document()).overlaps(int(next), 1);
}

// Finds the next occurrence of the code at or after start that stood in the template (not
// inside an inserted value, not the start of a longer code); selects it and returns its
// position, or -1.
int findCode(rtf::RichTextBox &box, const QString &code, int start) {
    for (int at = box.Find(code, start); at >= 0; at = box.Find(code, at + 1))
        if (!startsLongerCode(box, code, at) &&
            !MergedValues::of(box.document()).overlaps(at, int(code.size())))
            return at;
    return -1;
}

// Replaces the selected code by the value and returns the position after it.
int insertValue(rtf::RichTextBox &box, int at, const QString &value) {
    QTextDocument *doc = box.document();
    const int before = doc->characterCount() - box.SelLength();
    if (value.startsWith(QStringLiteral("{\\rtf")))
        box.setSelRTF(value);
    else
        box.setSelText(value);
    const int end = at + (doc->characterCount() - before);
    MergedValues::of(doc).add(doc, at, end);
    return end;
}

// Every occurrence of the code gets the text that valueAt gives (asked once, at the first).
template <class ValueFn>
void replaceAll(rtf::RichTextBox &box, const QString &code, ValueFn valueAt) {
    if (code.isEmpty()) return;
    bool converted = false;
    QString value;
    for (int at = findCode(box, code, 0); at >= 0; at = findCode(box, code, at)) {
        if (!converted) {
            value = valueAt();
            converted = true;
        }
        at = insertValue(box, at, value);
    }
}

QString asLongDate(const QString &value) {
    if (value.trimmed().isEmpty()) return {};
    return Format(value, QStringLiteral("mmmm dd, yyyy"));
}

// A file of the database folder, found without regard to the case of its name's parts.
QString dataFile(const QString &relative) {
    QString path = QString(gDataPathIni).replace(u'\\', u'/');
    if (path.isEmpty()) return {};
    for (const QString &part : relative.split(u'/')) {
        const QDir dir(path);
        QString found;
        if (dir.exists(part))
            found = part;
        else
            for (const QString &entry : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
                if (entry.compare(part, Qt::CaseInsensitive) == 0) found = entry;
        if (found.isEmpty()) return {};
        path = dir.filePath(found);
    }
    return QFileInfo(path).isFile() ? path : QString();
}

// Picture codes: each occurrence (or only the first) becomes the picture when its file can be
// read; otherwise the code stays and the search goes on after it.
void mergePicture(rtf::RichTextBox &box, const QString &code, const QString &relative, bool clip,
                  bool firstOnly) {
    for (int at = findCode(box, code, 0); at >= 0; at = findCode(box, code, at + 1)) {
        const QString file = dataFile(relative);
        QImage image = file.isEmpty() ? QImage() : QImage(file);
        if (image.isNull()) continue;
        if (clip) {
            // The clipper took the picture box's size in twips divided by 15.25 as pixels,
            // which trims a sliver off the right and bottom edges of the map picture.
            const int w = int(std::lround(image.width() * 15 / 15.25));
            const int h = int(std::lround(image.height() * 15 / 15.25));
            image = image.copy(0, 0, w, h);
        }
        QTextDocument *doc = box.document();
        const int before = doc->characterCount() - box.SelLength();
        box.setSelText(QString());
        box.InsertImage(image);
        const int end = at + (doc->characterCount() - before);
        MergedValues::of(doc).add(doc, at, end);
        at = end - 1;
        if (firstOnly) return;
    }
}

} // namespace

void MergeCode(const QString &code, const QString &value, int kind, rtf::RichTextBox &box) {
    if (kind != mergeAsIs && kind != mergeAsLongDate) return;
    replaceAll(box, code, [&] { return kind == mergeAsLongDate ? asLongDate(value) : value; });
}

void ReplaceCodes(const QString &code, QString &value, int mode, rtf::RichTextBox &box) {
    if (mode != mergeAsIs && mode != mergeAsLongDate) return;
    replaceAll(box, code, [&] {
        const QChar modifier = code.size() > 1 ? code[1] : QChar();
        const bool converts = modifier == u'$' || modifier == u'@' || modifier == u'&' ||
                              modifier == u'^' || mode == mergeAsLongDate;
        // No value is no amount, date or time: the formatters would make today or day 0 of it.
        if (converts && value.trimmed().isEmpty()) {
            value.clear();
            return value;
        }
        if (modifier == u'$')
            FormatMoney(value, 0);
        else if (modifier == u'@')
            value = FormatLongDate(value);
        else if (modifier == u'&')
            FormatSerialDate(value);
        else if (modifier == u'^')
            value = FormatTime(value);
        return mode == mergeAsLongDate ? asLongDate(value) : value;
    });
}

void ReplaceCodes(const QString &code, QString &&value, int mode, rtf::RichTextBox &box) {
    ReplaceCodes(code, value, mode, box);
}

void ReplaceCodesAtLineEnd(const QString &code, const QString &value, rtf::RichTextBox &box) {
    if (code.isEmpty()) return;
    const QString atLineEnd = code + u'\n';
    for (int at = findCode(box, atLineEnd, 0); at >= 0; at = findCode(box, atLineEnd, at)) {
        box.setSelStart(at);
        box.setSelLength(int(code.size()));
        at = insertValue(box, at, value);
    }
}

void ForgetMergedValues(rtf::RichTextBox &box) {
    MergedValues::of(box.document()).clear();
}

void MergeFieldCodes(rtf::RichTextBox &box, const QString &name, const QString &text,
                     const QDate &date) {
    const QString shown = date.isValid() ? Format(date, QStringLiteral("mm/dd/yyyy")) : text;
    for (const char *prefix : {"%", "%$", "%@"})
        ReplaceCodes(QString::fromLatin1(prefix) + name, QString(shown), mergeAsIs, box);
    // The day-number code reads a number; a date hands over its own day number.
    const QString dayNumber =
        date.isValid() ? QString::number(QDate(1899, 12, 30).daysTo(date)) : text;
    ReplaceCodes(QStringLiteral("%&") + name, QString(dayNumber), mergeAsIs, box);
}

void MergeDateCodes(rtf::RichTextBox &box) {
    if (gPageNo < 1) gPageNo = 1;
    const QDate today = QDate::currentDate();
    MergeCode(QStringLiteral("##"), QString::number(gPageNo), mergeAsIs, box);
    MergeCode(QStringLiteral("%dl"), Format(today, QStringLiteral("mmmm dd, yyyy")), mergeAsIs,
              box);
    MergeCode(QStringLiteral("%ds"), Format(today, QStringLiteral("mm-dd-yyyy")), mergeAsIs, box);
    MergeCode(QStringLiteral("%tm"), Format(QTime::currentTime(), QStringLiteral("hh:mm:ss")),
              mergeAsIs, box);
}

void MergeAddressCodes(rtf::RichTextBox &box) {
    ReplaceCodes(QStringLiteral("%nm"), QString(gNameLine), mergeAsIs, box);
    ReplaceCodes(QStringLiteral("%ad"), QString(gAddressLine), mergeAsIs, box);
    ReplaceCodes(QStringLiteral("%al"), QString(gAddressLine), mergeAsIs, box);
    ReplaceCodes(QStringLiteral("%zp"), QString(gCityLine), mergeAsIs, box);
}

void MergeCodes(rtf::RichTextBox &box) {
    MergeDateCodes(box);
    // No part of the system gives these a value; they merge empty.
    for (const char *code : {"%ln", "%mi", "%id"})
        MergeCode(QString::fromLatin1(code), QString(), mergeAsIs, box);
    ReplaceCodes(QStringLiteral("%mh"), QString(gHeaderRTF), mergeAsIs, box);
    MergeCode(QStringLiteral("%ms"), QString(), mergeAsLongDate, box);
    MergeCode(QStringLiteral("%me"), QString(), mergeAsLongDate, box);
    MergeAddressCodes(box);
    mergePicture(box, QStringLiteral("%pi"), QStringLiteral("pics/MP"), true, false);
    mergePicture(box, QStringLiteral("%si"), QStringLiteral("memos/sig.bmp"), false, false);
    mergePicture(box, QStringLiteral("%logo"), QStringLiteral("memos/logo.bmp"), false, true);
    for (int n = 1; n <= 25; ++n) {
        const QString nn = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        MergeCode(u'%' + nn, gReceiptLines[n], mergeAsIs, box);
        ReplaceCodes(QStringLiteral("%$") + nn, QString(gReceiptLines[n]), mergeAsIs, box);
    }
}
