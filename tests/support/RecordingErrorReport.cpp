#include "support/RecordingErrorReport.h"

void RecordingErrorReport::show(const QString &text)
{
    texts.append(text);
}
