#include "support/FakeBrowser.h"

#include "browser/DomError.h"
#include "config/Windows1251.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Frames nested deeper than this are not loaded: a frameset that names itself would never end.
constexpr int kMaxFrameDepth = 8;

const QByteArray kGet = QByteArrayLiteral("GET");

FakeRequest get(const QString &url)
{
    return FakeRequest{kGet, url, {}, {}};
}

QString describe(const FrameRef &frame)
{
    switch (frame.kind()) {
    case FrameRef::Kind::Top:
        return u"top"_s;
    case FrameRef::Kind::Index:
        return u"frame %1"_s.arg(frame.frameIndex());
    case FrameRef::Kind::Name:
        return u"frame \"%1\""_s.arg(frame.name());
    }
    return {};
}

void appendPercent(QByteArray &out, uchar byte)
{
    static const char hex[] = "0123456789ABCDEF";
    out += '%';
    out += hex[byte >> 4];
    out += hex[byte & 0xF];
}

// Calls `each(codePoint, bytes)` for every character of `text` with its windows-1251 bytes; a
// character the code page lacks comes as a numeric character reference, as browsers send it.
template <typename Each>
void forEachCharacter(QStringView text, Each each)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        qsizetype length = 1;
        if (QChar::isHighSurrogate(code) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            length = 2;
        } else if (QChar::isSurrogate(code)) {
            code = 0xFFFD;
        }
        QByteArray bytes;
        if (code < 0x80) {
            bytes = QByteArray(1, char(code));
        } else {
            // Our codec writes "?" for what the code page lacks; no other character becomes "?".
            if (code != 0xFFFD)
                bytes = Windows1251::encode(text.mid(i, length));
            if (bytes.isEmpty() || bytes == "?")
                bytes = "&#" + QByteArray::number(quint32(code)) + ';';
        }
        each(code, bytes);
        i += length - 1;
    }
}

// The query of a URL a page's script assigns: ASCII as the URL parser escapes it in a query,
// everything else as escaped windows-1251 bytes.
QByteArray encodeQuery(QStringView query)
{
    QByteArray out;
    forEachCharacter(query, [&out](char32_t code, const QByteArray &bytes) {
        if (code < 0x80) {
            if (code <= 0x20 || code == 0x7F || code == '"' || code == '<' || code == '>')
                appendPercent(out, uchar(code));
            else
                out += char(code);
            return;
        }
        for (char byte : bytes) {
            if (uchar(byte) >= 0x80 || byte == '&' || byte == '#' || byte == ';')
                appendPercent(out, uchar(byte));
            else
                out += byte;
        }
    });
    return out;
}

// application/x-www-form-urlencoded in windows-1251.
QByteArray formEncode(QStringView text)
{
    QByteArray out;
    forEachCharacter(text, [&out](char32_t, const QByteArray &bytes) {
        for (char byte : bytes) {
            const bool raw = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                             (byte >= '0' && byte <= '9') || byte == '*' || byte == '-' ||
                             byte == '.' || byte == '_';
            if (raw)
                out += byte;
            else if (byte == ' ')
                out += '+';
            else
                appendPercent(out, uchar(byte));
        }
    });
    return out;
}

// As the URL parser takes an address: tabs and line breaks dropped, the ends trimmed of spaces
// and control characters (but not of other white space such as U+00A0).
QString stripped(const QString &reference)
{
    QString text = reference;
    text.remove(u'\t').remove(u'\n').remove(u'\r');
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

// As the URL parser writes an http address: "http://host" has the path "/".
QString encoded(QUrl url)
{
    if ((url.scheme() == u"http"_s || url.scheme() == u"https"_s) && url.path().isEmpty())
        url.setPath(u"/"_s);
    return QString::fromLatin1(url.toEncoded());
}

QString withoutQuery(const QString &encodedUrl)
{
    qsizetype end = encodedUrl.indexOf(u'#');
    const qsizetype mark = encodedUrl.indexOf(u'?');
    if (mark >= 0 && (end < 0 || mark < end))
        end = mark;
    return end < 0 ? encodedUrl : encodedUrl.left(end);
}

} // namespace

FakeBrowser::FakeBrowser(FakeWeb *web, QObject *parent) : Browser(parent), m_web(web)
{
    Q_ASSERT(web);
    m_pump.setSingleShot(true);
    m_pump.setInterval(0);
    connect(&m_pump, &QTimer::timeout, this, [this] {
        runNext();
        if (!m_tasks.empty())
            m_pump.start();
    });
}

FakeBrowser::~FakeBrowser() = default;

QString FakeBrowser::resolveUrl(const QString &base, const QString &reference)
{
    QString text = stripped(reference);
    QString fragment;
    if (const qsizetype hash = text.indexOf(u'#'); hash >= 0) {
        fragment = QString::fromLatin1(QUrl(text.mid(hash), QUrl::TolerantMode).toEncoded());
        text.truncate(hash);
    }
    const QUrl baseUrl = QUrl::fromEncoded(base.toLatin1());
    const qsizetype mark = text.indexOf(u'?');
    if (mark < 0)
        return encoded(baseUrl.resolved(QUrl(text, QUrl::TolerantMode))) + fragment;
    // Resolved with a stand-in query, so that "?x" keeps the base's path and drops its query;
    // the query is encoded here because QUrl would write it in UTF-8.
    const QUrl resolved = baseUrl.resolved(QUrl(text.left(mark) + u"?q"_s, QUrl::TolerantMode));
    return withoutQuery(encoded(resolved)) + u'?' +
           QString::fromLatin1(encodeQuery(QStringView(text).mid(mark + 1))) + fragment;
}

// --- Control

void FakeBrowser::navigate(const QUrl &url)
{
    log(u"navigate "_s + QString::fromLatin1(url.toEncoded()));
    const QUrl base = m_top ? QUrl::fromEncoded(m_top->url().toLatin1()) : QUrl();
    startLoad({}, get(encoded(base.resolved(url))));
}

void FakeBrowser::navigatePost(const QUrl &url, const QByteArray &body, const HttpHeaders &headers)
{
    log(u"navigatePost %1 %2"_s.arg(QString::fromLatin1(url.toEncoded()),
                                    Windows1251::decode(body)));
    const QUrl base = m_top ? QUrl::fromEncoded(m_top->url().toLatin1()) : QUrl();
    startLoad({},
              FakeRequest{QByteArrayLiteral("POST"), encoded(base.resolved(url)), body, headers});
}

void FakeBrowser::stop()
{
    log(u"stop"_s);
    dropLoads({});
}

void FakeBrowser::setPicturesEnabled(bool enabled)
{
    log(enabled ? u"setPicturesEnabled on"_s : u"setPicturesEnabled off"_s);
    m_pictures = enabled;
}

// --- DOM calls

template <typename T, typename Work>
void FakeBrowser::answer(const FrameRef &frame, DomCallback<T> done, Work work)
{
    // The frame is found when the answer is due, as script finds it when it runs.
    enqueue(Task{0, [this, frame, done = std::move(done), work = std::move(work)] {
                     SlotPath path;
                     QString error;
                     FakeDocument *document = resolveFrame(frame, &path, &error);
                     const DomResult<T> result =
                         document ? work(*document, path) : DomResult<T>::failure(error);
                     if (done)
                         done(result);
                 }});
}

void FakeBrowser::rootHtml(const FrameRef &frame, DomCallback<QString> done)
{
    log(u"rootHtml "_s + describe(frame));
    answer(frame, std::move(done), [](FakeDocument &document, const SlotPath &) {
        return DomResult<QString>::success(document.rootInnerHtml());
    });
}

void FakeBrowser::bodyHtml(const FrameRef &frame, DomCallback<QString> done)
{
    log(u"bodyHtml "_s + describe(frame));
    answer(frame, std::move(done), [](FakeDocument &document, const SlotPath &) {
        return DomResult<QString>::success(document.bodyInnerHtml());
    });
}

void FakeBrowser::readField(const FrameRef &frame, const QString &form, const QString &field,
                            DomCallback<QString> done)
{
    log(u"readField %1 %2 %3"_s.arg(describe(frame), form, field));
    answer(frame, std::move(done), [=](FakeDocument &document, const SlotPath &) {
        if (!document.form(form))
            return DomResult<QString>::failure(DomError::formMissing(frame, form));
        const FakeElement *element = document.field(form, field);
        if (!element)
            return DomResult<QString>::failure(DomError::fieldMissing(frame, form, field));
        return DomResult<QString>::success(element->value);
    });
}

void FakeBrowser::writeField(const FrameRef &frame, const QString &form, const QString &field,
                             const QString &value, StatusCallback done)
{
    log(u"writeField %1 %2 %3 = %4"_s.arg(describe(frame), form, field, value));
    answer(frame, std::move(done), [=](FakeDocument &document, const SlotPath &) {
        if (!document.form(form))
            return DomStatus::failure(DomError::formMissing(frame, form));
        FakeElement *element = document.field(form, field);
        if (!element)
            return DomStatus::failure(DomError::fieldMissing(frame, form, field));
        element->value = value;
        return DomStatus::success();
    });
}

void FakeBrowser::location(const FrameRef &frame, DomCallback<QString> done)
{
    log(u"location "_s + describe(frame));
    answer(frame, std::move(done), [](FakeDocument &document, const SlotPath &) {
        return DomResult<QString>::success(document.url());
    });
}

void FakeBrowser::setLocation(const FrameRef &frame, const QString &url, StatusCallback done)
{
    log(u"setLocation %1 %2"_s.arg(describe(frame), url));
    answer(frame, std::move(done), [this, url](FakeDocument &document, const SlotPath &path) {
        startLoad(path, get(resolveUrl(document.url(), url)));
        return DomStatus::success();
    });
}

void FakeBrowser::reload(const FrameRef &frame, StatusCallback done)
{
    log(u"reload "_s + describe(frame));
    answer(frame, std::move(done), [this](FakeDocument &document, const SlotPath &path) {
        startLoad(path, get(document.url()));
        return DomStatus::success();
    });
}

void FakeBrowser::selectionText(const FrameRef &frame, DomCallback<QString> done)
{
    log(u"selectionText "_s + describe(frame));
    answer(frame, std::move(done), [](FakeDocument &document, const SlotPath &) {
        return DomResult<QString>::success(document.selection());
    });
}

void FakeBrowser::formElements(const FrameRef &frame, DomCallback<QList<FormElement>> done)
{
    log(u"formElements "_s + describe(frame));
    answer(frame, std::move(done), [](FakeDocument &document, const SlotPath &) {
        QList<FormElement> elements;
        for (int f = 0; f < document.forms().size(); ++f) {
            const QList<FakeElement> &inputs = document.forms()[f].elements;
            for (int i = 0; i < inputs.size(); ++i)
                elements.append(FormElement{f, i, inputs[i].name, inputs[i].value});
        }
        return DomResult<QList<FormElement>>::success(elements);
    });
}

void FakeBrowser::clickElement(const FrameRef &frame, int form, int index, StatusCallback done)
{
    log(u"clickElement %1 %2 %3"_s.arg(describe(frame)).arg(form).arg(index));
    answer(frame, std::move(done), [=, this](FakeDocument &document, const SlotPath &path) {
        const QList<FakeForm> &forms = document.forms();
        if (form < 0 || form >= forms.size() || index < 0 || index >= forms[form].elements.size())
            return DomStatus::failure(DomError::elementMissing(frame, form, index));
        // A copy: the handler may change the page, even replace the document.
        const FakeElement element = forms[form].elements[index];
        if (element.onClick)
            element.onClick(*this);
        else if (element.type == u"submit"_s)
            submit(document, path, form, index);
        return DomStatus::success();
    });
}

void FakeBrowser::readVariable(const FrameRef &frame, const QString &name,
                               DomCallback<QString> done)
{
    log(u"readVariable %1 %2"_s.arg(describe(frame), name));
    answer(frame, std::move(done), [=](FakeDocument &document, const SlotPath &) {
        const auto found = document.variables().constFind(name);
        if (found == document.variables().cend())
            return DomResult<QString>::failure(DomError::variableMissing(frame, name));
        return DomResult<QString>::success(*found);
    });
}

void FakeBrowser::copyVariable(const FrameRef &frame, const QString &from, const QString &to,
                               StatusCallback done)
{
    log(u"copyVariable %1 %2 %3"_s.arg(describe(frame), from, to));
    answer(frame, std::move(done), [=](FakeDocument &document, const SlotPath &) {
        QMap<QString, QString> &variables = document.variables();
        if (!variables.contains(from))
            return DomStatus::failure(DomError::variableMissing(frame, from));
        variables.insert(to, variables.value(from));
        return DomStatus::success();
    });
}

void FakeBrowser::callFunction(const FrameRef &frame, const QString &name, const QString &argument,
                               StatusCallback done)
{
    log(u"callFunction %1 %2 = %3"_s.arg(describe(frame), name, argument));
    answer(frame, std::move(done), [=](FakeDocument &document, const SlotPath &) {
        const FakeFunction function = document.functions().value(name);
        if (!function)
            return DomStatus::failure(DomError::functionMissing(frame, name));
        function(document, argument);
        return DomStatus::success();
    });
}

// --- Test side

FakeDocument *FakeBrowser::document(const FrameRef &frame) const
{
    SlotPath path;
    QString error;
    return resolveFrame(frame, &path, &error);
}

void FakeBrowser::showPage(const QString &url, const FakePage &page)
{
    dropLoads({});
    m_top = std::make_unique<FakeDocument>(this, resolveUrl(QString(), url), page);
    m_topLoad = 0;
    placeFrames(*m_top, 1);
}

void FakeBrowser::placeFrames(FakeDocument &document, int depth)
{
    if (depth > kMaxFrameDepth)
        return;
    for (FakeDocument::Frame &frame : document.m_frames) {
        const QString url = resolveUrl(document.url(), frame.src);
        frame.document = std::make_unique<FakeDocument>(this, url, m_web->page(url));
        placeFrames(*frame.document, depth + 1);
    }
}

void FakeBrowser::requestNewWindow(const QString &url)
{
    const QString absolute = resolveUrl(m_top ? m_top->url() : QString(), url);
    enqueue(Task{0, [this, absolute] {
                     NewWindowRequest request;
                     Q_EMIT newWindowRequested(&request);
                     if (request.target)
                         request.target->navigate(QUrl::fromEncoded(absolute.toLatin1()));
                 }});
}

void FakeBrowser::showStatusText(const QString &text)
{
    enqueue(Task{0, [this, text] { Q_EMIT statusTextChanged(text); }});
}

void FakeBrowser::navigateFrame(const FrameRef &frame, const QString &url)
{
    SlotPath path;
    QString error;
    if (const FakeDocument *document = resolveFrame(frame, &path, &error))
        startLoad(path, get(resolveUrl(document->url(), url)));
    else
        qWarning("FakeBrowser::navigateFrame: %s", qPrintable(error));
}

void FakeBrowser::navigateDocument(const FakeDocument &document, const QString &url)
{
    if (const std::optional<SlotPath> path = pathOf(document))
        startLoad(*path, get(resolveUrl(document.url(), url)));
    else
        qWarning("FakeBrowser::navigateDocument: the document is not on this page");
}

bool FakeBrowser::runNext()
{
    if (m_tasks.empty())
        return false;
    Task task = std::move(m_tasks.front());
    m_tasks.pop_front();
    if (task.load)
        advanceLoad(task.load);
    else
        task.run();
    return true;
}

void FakeBrowser::flush()
{
    // A page that navigates again whenever it completes would never settle.
    constexpr int kLimit = 100000;
    for (int run = 0; runNext(); ++run) {
        if (run == kLimit)
            qFatal("FakeBrowser::flush: the queue never empties");
    }
}

// --- Frames

void FakeBrowser::enqueue(Task task)
{
    m_tasks.push_back(std::move(task));
    if (!m_pump.isActive())
        m_pump.start();
}

FakeDocument *FakeBrowser::resolveFrame(const FrameRef &frame, SlotPath *path, QString *error) const
{
    if (!m_top) {
        *error = DomError::notLoaded(frame);
        return nullptr;
    }
    int index = 0;
    switch (frame.kind()) {
    case FrameRef::Kind::Top:
        path->clear();
        return m_top.get();
    case FrameRef::Kind::Index:
        index = frame.frameIndex();
        break;
    case FrameRef::Kind::Name:
        index = m_top->frameIndex(frame.name());
        break;
    }
    if (index < 0 || index >= m_top->frameCount()) {
        *error = DomError::frameMissing(frame);
        return nullptr;
    }
    *path = SlotPath{index};
    FakeDocument *document = m_top->frame(index);
    if (!document)
        *error = DomError::notLoaded(frame);
    return document;
}

std::optional<FakeBrowser::Slot> FakeBrowser::slot(const SlotPath &path)
{
    Slot found{&m_top, &m_topLoad};
    for (int index : path) {
        FakeDocument *parent = found.document->get();
        if (!parent || index < 0 || index >= parent->frameCount())
            return std::nullopt;
        FakeDocument::Frame &frame = parent->m_frames[std::size_t(index)];
        found = Slot{&frame.document, &frame.load};
    }
    return found;
}

bool FakeBrowser::owns(quint64 load, const SlotPath &path)
{
    const std::optional<Slot> found = slot(path);
    return found && *found->load == load;
}

std::optional<FakeBrowser::SlotPath> FakeBrowser::pathOf(const FakeDocument &document) const
{
    struct Search {
        const FakeDocument *wanted;
        SlotPath path;
        bool find(const FakeDocument &at)
        {
            if (&at == wanted)
                return true;
            for (int i = 0; i < at.frameCount(); ++i) {
                path.append(i);
                if (at.frame(i) && find(*at.frame(i)))
                    return true;
                path.removeLast();
            }
            return false;
        }
    };
    Search search{&document, {}};
    if (m_top && search.find(*m_top))
        return search.path;
    return std::nullopt;
}

// --- Loads

namespace {

bool startsWith(const QList<int> &path, const QList<int> &prefix)
{
    return path.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

} // namespace

void FakeBrowser::startLoad(const SlotPath &path, const FakeRequest &request)
{
    const std::optional<Slot> target = slot(path);
    if (!target)
        return;
    dropLoads(path);
    const quint64 id = m_nextLoad++;
    *target->load = id;
    // An older load inside this frame stops too, as a real one is aborted by the navigation.
    if (FakeDocument *document = target->document->get())
        claimFrames(*document, id);
    Load &load = m_loads[id];
    load.root = path;
    load.steps.push_back(beforeStep(id, path, request));
    enqueue(Task{id, {}});
}

void FakeBrowser::claimFrames(FakeDocument &document, quint64 load)
{
    for (FakeDocument::Frame &frame : document.m_frames) {
        frame.load = load;
        if (frame.document)
            claimFrames(*frame.document, load);
    }
}

void FakeBrowser::dropLoads(const SlotPath &path)
{
    std::erase_if(m_loads,
                  [&path](const auto &entry) { return startsWith(entry.second.root, path); });
    std::erase_if(m_tasks,
                  [this](const Task &task) { return task.load && !m_loads.contains(task.load); });
}

void FakeBrowser::advanceLoad(quint64 id)
{
    auto found = m_loads.find(id);
    if (found == m_loads.end())
        return;
    if (found->second.steps.empty()) {
        m_loads.erase(found);
        return;
    }
    Step step = std::move(found->second.steps.front());
    found->second.steps.pop_front();
    if (step.last)
        m_loads.erase(found);
    // The step may stop the load or start others: look it up again afterwards.
    step.run();
    found = m_loads.find(id);
    if (found == m_loads.end())
        return;
    if (found->second.steps.empty())
        m_loads.erase(found);
    else
        enqueue(Task{id, {}});
}

void FakeBrowser::pushSteps(quint64 id, std::vector<Step> steps)
{
    const auto found = m_loads.find(id);
    if (found == m_loads.end())
        return;
    std::deque<Step> &queue = found->second.steps;
    queue.insert(queue.begin(), std::make_move_iterator(steps.begin()),
                 std::make_move_iterator(steps.end()));
}

FakeBrowser::Step FakeBrowser::beforeStep(quint64 id, const SlotPath &path,
                                          const FakeRequest &request)
{
    return Step{[this, id, path, request] {
        if (!owns(id, path))
            return;
        bool cancel = false;
        Q_EMIT beforeNavigate(request.url, &cancel);
        if (cancel || !owns(id, path))
            return;
        std::vector<Step> next;
        next.push_back(Step{[this, id, path, request] { commit(id, path, request); }});
        pushSteps(id, std::move(next));
    }};
}

void FakeBrowser::commit(quint64 id, const SlotPath &path, const FakeRequest &request)
{
    const std::optional<Slot> target = slot(path);
    if (!target || *target->load != id)
        return;
    m_web->record(request);
    auto document = std::make_unique<FakeDocument>(this, request.url, m_web->page(request.url));
    for (FakeDocument::Frame &frame : document->m_frames)
        frame.load = id;
    FakeDocument *committed = document.get();
    *target->document = std::move(document);

    const bool top = path.isEmpty();
    const auto load = m_loads.find(id);
    const bool root = load != m_loads.end() && load->second.root == path;
    const int frames = path.size() < kMaxFrameDepth ? committed->frameCount() : 0;
    const auto progress = [this, id](int value) {
        return Step{[this, id, value] {
            if (owns(id, {}))
                Q_EMIT progressChanged(value, 100);
        }};
    };

    std::vector<Step> next;
    if (top) {
        next.push_back(Step{[this, id] {
            if (owns(id, {}))
                Q_EMIT titleChanged(m_top->title());
        }});
        next.push_back(progress(100 / (frames + 1)));
    }
    for (int i = 0; i < frames; ++i) {
        next.push_back(beforeStep(id, path + SlotPath{i},
                                  get(resolveUrl(committed->url(), committed->frameSource(i)))));
        if (top)
            next.push_back(progress(100 * (i + 2) / (frames + 1)));
    }
    next.push_back(Step{[this, id, path] { fetchImages(id, path); }});
    const QString url = request.url;
    next.push_back(Step{[this, id, path, url] {
                            if (owns(id, path))
                                Q_EMIT documentComplete(url);
                        },
                        root && !top});
    if (top)
        next.push_back(Step{[this] { Q_EMIT progressChanged(-1, 100); }, root});
    pushSteps(id, std::move(next));
    Q_EMIT navigateComplete(url);
}

void FakeBrowser::fetchImages(quint64 id, const SlotPath &path)
{
    if (!m_pictures || !owns(id, path))
        return;
    const FakeDocument *document = slot(path)->document->get();
    if (!document)
        return;
    for (const QString &image : document->images())
        m_web->record(get(resolveUrl(document->url(), image)));
}

void FakeBrowser::submit(const FakeDocument &document, const SlotPath &path, int form, int clicked)
{
    const FakeForm &submitted = document.forms()[form];
    QByteArray query;
    for (int i = 0; i < submitted.elements.size(); ++i) {
        const FakeElement &element = submitted.elements[i];
        const bool button = element.type == u"submit"_s || element.type == u"button"_s;
        if (element.name.isEmpty() || (button && i != clicked))
            continue;
        if (!query.isEmpty())
            query += '&';
        query += formEncode(element.name) + '=' + formEncode(element.value);
    }
    const QString action = withoutQuery(resolveUrl(document.url(), submitted.action));
    startLoad(path, get(action + u'?' + QString::fromLatin1(query)));
}
