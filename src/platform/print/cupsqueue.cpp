/*
 * Looks up a print queue and hands it a finished PDF through the CUPS client library. state makes
 * a second request, for the reason, only when the queue refuses jobs. submit does not consult
 * state, so a caller who wants that reason has to ask for it first.
 */
#include "platform/print/cupsqueue.h"

#include <QFile>
#include <QPageSize>
#include <QSizeF>

#include <cups/cups.h>

#include <cmath>

namespace print::cupsqueue {

namespace {

QString lastErrorText() {
    return QString::fromUtf8(cupsLastErrorString()).trimmed();
}

// The queue's state message: what an administrator gave when stopping or rejecting it.
QString stateMessage(const char *printerUri) {
    if (!printerUri) return {};
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-state-message");
    // cupsDoRequest frees the request itself, so only the response is deleted here. Without a
    // response the message stays empty.
    ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    QString message;
    if (response) {
        if (ipp_attribute_t *a = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT))
            message = QString::fromUtf8(ippGetString(a, 0, nullptr)).trimmed();
        ippDelete(response);
    }
    return message;
}

// The paper as CUPS names it: the standard name, else a custom size in points.
QByteArray mediaName(const QPageSize &paper) {
    if (paper.id() != QPageSize::Custom) return paper.key().toUtf8();
    const QSizeF points = paper.size(QPageSize::Point);
    // Width comes first, in whole points: a custom 288 by 432 paper is "Custom.288x432".
    return QByteArray("Custom.") + QByteArray::number(std::lround(points.width())) + 'x' +
           QByteArray::number(std::lround(points.height()));
}

} // namespace

QueueState state(const QString &queue) {
    QueueState s;
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(), nullptr);
    // An unknown queue returns the defaults: it neither exists nor accepts jobs.
    if (!dest) return s;
    s.exists = true;
    const char *accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    // A missing option counts as accepting; only an explicit "false" refuses.
    s.accepting = !accepting || qstrcmp(accepting, "false") != 0;
    if (!s.accepting)
        s.reason =
            stateMessage(cupsGetOption("printer-uri-supported", dest->num_options, dest->options));
    // Must come after the reason is fetched, because the option strings belong to dest.
    cupsFreeDests(1, dest);
    return s;
}

int submit(const QString &queue, const QString &pdfFile, const QString &title,
           const QPageSize &paper, int copies, QString &error) {
    cups_option_t *options = nullptr;
    int count = 0;
    count = cupsAddOption("document-format", CUPS_FORMAT_PDF, count, &options);
    // Without a valid paper, no media option is sent and the choice is left to the queue.
    if (paper.isValid()) count = cupsAddOption("media", mediaName(paper), count, &options);
    if (copies > 1)
        count = cupsAddOption("copies", QByteArray::number(copies).constData(), count, &options);
    const int job =
        cupsPrintFile(queue.toUtf8().constData(), QFile::encodeName(pdfFile).constData(),
                      title.toUtf8().constData(), count, options);
    cupsFreeOptions(count, options);
    if (job == 0) error = lastErrorText();
    return job;
}

} // namespace print::cupsqueue
