#pragma once
// Reads printed PDF pages back with pdftotext: the text of each page, and each word with its
// position in twips from the paper's top left corner.
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

namespace pdftext {

struct Word {
    QString text;
    double left, top, right, bottom; // twips
};

struct Page {
    QString text;
    std::vector<Word> words;
};

inline QString run(const QStringList &args) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline std::vector<Page> pages(const QString &pdf) {
    std::vector<Page> out;
    QStringList texts = run({QStringLiteral("-layout"), pdf, QStringLiteral("-")}).split(u'\f');
    if (!texts.isEmpty() && texts.last().trimmed().isEmpty()) texts.removeLast();
    for (const QString &t : texts)
        out.push_back({t, {}});
    const QString html = run({QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression pageRe(QStringLiteral("<page [^>]*>(.*?)</page>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression wordRe(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    size_t index = 0;
    for (auto it = pageRe.globalMatch(html); it.hasNext(); ++index) {
        const auto page = it.next();
        if (index >= out.size()) out.push_back({});
        for (auto w = wordRe.globalMatch(page.captured(1)); w.hasNext();) {
            const auto m = w.next();
            out[index].words.push_back(
                {m.captured(5), m.captured(1).toDouble() * 20, m.captured(2).toDouble() * 20,
                 m.captured(3).toDouble() * 20, m.captured(4).toDouble() * 20});
        }
    }
    return out;
}

// The text of every page of the files in turn, its blanks and line breaks simplified.
inline QStringList simplifiedPages(const QStringList &pdfs) {
    QStringList texts;
    for (const QString &pdf : pdfs)
        for (const Page &p : pages(pdf))
            texts << p.text.simplified();
    return texts;
}

// The first word on the page equal to text, or nullptr.
inline const Word *find(const Page &page, const QString &text) {
    for (const Word &w : page.words)
        if (w.text == text) return &w;
    return nullptr;
}

} // namespace pdftext
