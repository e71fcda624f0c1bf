#pragma once
// The print queues of the CUPS server the process talks to (the one CUPS_SERVER or the client
// configuration names, else the local one): whether a queue takes jobs, and the submission
// of a finished PDF document as one job.
#include <QString>

class QPageSize;

namespace print::cupsqueue {

struct QueueState {
    bool exists = false;
    bool accepting = false;
    QString reason; // why the queue refuses jobs, as its administrator gave it; may be empty
};
QueueState state(const QString &queue);

// Submits the PDF file as one job named title on the paper, copies times. The job's number,
// or 0 with error set to what the server answered.
int submit(const QString &queue, const QString &pdfFile, const QString &title,
           const QPageSize &paper, int copies, QString &error);

} // namespace print::cupsqueue
