#include "platform/plugins/ui/SaveCopyShareSheet.h"

#include "platform/plugins/DesktopTexts.h"
#include "platform/plugins/Plugins.h"
#include "platform/plugins/ShareChoice.h"
#include "platform/plugins/ui/DialogAwait.h"
#include "platform/plugins/ui/DialogFilePanels.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSaveFile>

namespace brisq::platform {

const char *const SaveCopyShareSheet::saveButtonName = share_choice_names::save;
const char *const SaveCopyShareSheet::copyButtonName = share_choice_names::copy;
const char *const SaveCopyShareSheet::closeButtonName = share_choice_names::close;

namespace {

enum Choice { Save = 10, Copy = 11 };

QByteArray contentOf(const SharedFile &file)
{
    if (!file.path.isEmpty()) {
        QFile source(file.path);
        if (!source.open(QIODevice::ReadOnly)) {
            qWarning("Share: cannot read %s", qPrintable(file.path));
            return {};
        }
        return source.readAll();
    }
    return file.bytes;
}

QImage imageOf(const SharedFile &file)
{
    return QImage::fromData(contentOf(file));
}

bool writeFile(const QString &target, const QByteArray &data)
{
    QSaveFile out(target);
    if (out.open(QIODevice::WriteOnly) && out.write(data) == data.size() && out.commit())
        return true;
    qWarning("Share: cannot write %s: %s", qPrintable(target), qPrintable(out.errorString()));
    return false;
}

bool writeSharedFile(const SharedFile &file, const QString &target)
{
    if (!file.path.isEmpty() && !QFileInfo(file.path).isReadable())
        return false;
    return writeFile(target, contentOf(file));
}

// The file's own name without any directory part, made unique in the folder.
QString freeTarget(const QDir &folder, const QString &name)
{
    QString base = QFileInfo(name).fileName();
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        base = desktopText("fichier", "archivo");
    const QFileInfo info(base);
    const QString stem = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString candidate = base;
    for (int n = 2; folder.exists(candidate); ++n)
        candidate = QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(suffix);
    return folder.filePath(candidate);
}

bool canCopy(const ShareRequest &request)
{
    if (request.files.size() == 1)
        return !imageOf(request.files.constFirst()).isNull() || !request.text.isEmpty();
    return !request.text.isEmpty();
}

void copyToClipboard(const ShareRequest &request)
{
    auto *data = new QMimeData;
    if (request.files.size() == 1) {
        const QImage image = imageOf(request.files.constFirst());
        if (!image.isNull())
            data->setImageData(image);
    }
    if (!request.text.isEmpty())
        data->setText(request.text);
    QApplication::clipboard()->setMimeData(data);
}

ShareChoiceRequest choiceRequest(const ShareRequest &request)
{
    QStringList lines;
    if (!request.text.isEmpty())
        lines.append(request.text);
    for (const SharedFile &file : request.files)
        lines.append(QStringLiteral("• ") + QFileInfo(file.name).fileName());
    ShareChoiceRequest choice;
    choice.title = desktopText("Partager", "Compartir");
    choice.preview = lines.join(QLatin1Char('\n'));
    choice.saveLabel = desktopText("Enregistrer…", "Guardar…");
    choice.copyLabel = desktopText("Copier", "Copiar");
    choice.closeLabel = desktopText("Fermer", "Cerrar");
    choice.canSave = !request.files.isEmpty() || !request.text.isEmpty();
    choice.canCopy = canCopy(request);
    return choice;
}

// The plain dialog, for when the application registered no presenter or has no window to
// show its own in.
QDialog *makeDialog(const ShareChoiceRequest &request)
{
    auto *dialog = new QDialog(QApplication::activeWindow());
    dialog->setWindowTitle(request.title);
    auto *layout = new QVBoxLayout(dialog);

    auto *preview = new QLabel(request.preview, dialog);
    preview->setWordWrap(true);
    preview->setTextInteractionFlags(Qt::TextSelectableByMouse);
    preview->setTextFormat(Qt::PlainText);
    layout->addWidget(preview);

    auto *buttons = new QHBoxLayout;
    auto addButton = [&](const QString &text, const char *name, auto onClick) {
        auto *button = new QPushButton(text, dialog);
        button->setObjectName(QLatin1String(name));
        QObject::connect(button, &QPushButton::clicked, dialog, onClick);
        buttons->addWidget(button);
        return button;
    };
    auto *save = addButton(request.saveLabel, share_choice_names::save,
                           [dialog] { dialog->done(Save); });
    save->setEnabled(request.canSave);
    auto *copy = addButton(request.copyLabel, share_choice_names::copy,
                           [dialog] { dialog->done(Copy); });
    copy->setEnabled(request.canCopy);
    buttons->addStretch();
    addButton(request.closeLabel, share_choice_names::close, [dialog] { dialog->reject(); });
    layout->addLayout(buttons);
    return dialog;
}

QCoro::Task<ShareChoice> askInPlainDialog(ShareChoiceRequest request)
{
    QDialog *dialog = makeDialog(request);
    QPointer<QDialog> guard(dialog);
    const int choice = co_await openDialog(dialog);
    if (guard)
        guard->deleteLater();
    co_return choice == Copy ? ShareChoice::Copy
                             : choice == Save ? ShareChoice::Save : ShareChoice::Close;
}

QCoro::Task<ShareChoice> askChoice(ShareChoiceRequest request)
{
    if (const ShareChoicePresenter presenter = shareChoicePresenter()) {
        if (const std::optional<ShareChoice> choice = co_await presenter(request))
            co_return *choice;
    }
    co_return co_await askInPlainDialog(std::move(request));
}

} // namespace

SaveCopyShareSheet::SaveCopyShareSheet(FilePanels *filePanels, QObject *parent)
    : ShareSheet(parent)
    , m_filePanels(filePanels)
{
}

FilePanels *SaveCopyShareSheet::filePanels()
{
    if (m_filePanels)
        return m_filePanels;
    if (auto *registered = Plugins::get<FilePanels>())
        return registered;
    if (!m_ownPanels)
        m_ownPanels = new DialogFilePanels(this);
    return m_ownPanels;
}

QCoro::Task<ShareOutcome> SaveCopyShareSheet::share(ShareRequest request)
{
    QPointer<SaveCopyShareSheet> self(this);
    const ShareChoiceRequest question = choiceRequest(request);
    const ShareChoice choice = co_await askChoice(question);
    if (!self)
        co_return ShareOutcome::Dismissed;
    // A presenter may have offered what the request cannot do; only what it can is done.
    if (choice == ShareChoice::Copy && question.canCopy) {
        copyToClipboard(request);
        co_return ShareOutcome::Copied;
    }
    if (choice == ShareChoice::Save && question.canSave)
        co_return co_await save(std::move(request));
    co_return ShareOutcome::Dismissed;
}

QCoro::Task<ShareOutcome> SaveCopyShareSheet::save(ShareRequest request)
{
    FilePanels *panels = filePanels();
    const QString title = desktopText("Enregistrer", "Guardar");
    if (request.files.size() > 1) {
        const std::optional<QString> folder = co_await panels->chooseFolder(title);
        if (!folder)
            co_return ShareOutcome::Dismissed;
        const QDir dir(*folder);
        bool ok = true;
        for (const SharedFile &file : request.files)
            ok = writeSharedFile(file, freeTarget(dir, file.name)) && ok;
        co_return ok ? ShareOutcome::Saved : ShareOutcome::Failed;
    }
    if (request.files.size() == 1) {
        const SharedFile file = request.files.constFirst();
        const std::optional<QString> target =
            co_await panels->saveFile(title, QFileInfo(file.name).fileName(), QStringList());
        if (!target)
            co_return ShareOutcome::Dismissed;
        co_return writeSharedFile(file, *target) ? ShareOutcome::Saved : ShareOutcome::Failed;
    }
    QStringList filters;
    filters.append(desktopText("Texte (*.txt)", "Texto (*.txt)"));
    const std::optional<QString> target =
        co_await panels->saveFile(title, desktopText("texte.txt", "texto.txt"), filters);
    if (!target)
        co_return ShareOutcome::Dismissed;
    co_return writeFile(*target, request.text.toUtf8()) ? ShareOutcome::Saved
                                                        : ShareOutcome::Failed;
}

} // namespace brisq::platform
