#include "platform/plugins/ui/SaveCopyShareSheet.h"

#include "platform/plugins/DesktopTexts.h"
#include "platform/plugins/Plugins.h"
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

const char *const SaveCopyShareSheet::saveButtonName = "shareSave";
const char *const SaveCopyShareSheet::copyButtonName = "shareCopy";
const char *const SaveCopyShareSheet::closeButtonName = "shareClose";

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

QDialog *makeDialog(const ShareRequest &request)
{
    auto *dialog = new QDialog(QApplication::activeWindow());
    dialog->setWindowTitle(desktopText("Partager", "Compartir"));
    auto *layout = new QVBoxLayout(dialog);

    QStringList lines;
    if (!request.text.isEmpty())
        lines.append(request.text);
    for (const SharedFile &file : request.files)
        lines.append(QStringLiteral("• ") + QFileInfo(file.name).fileName());
    auto *preview = new QLabel(lines.join(QLatin1Char('\n')), dialog);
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
    auto *save = addButton(desktopText("Enregistrer…", "Guardar…"),
                           SaveCopyShareSheet::saveButtonName, [dialog] { dialog->done(Save); });
    save->setEnabled(!request.files.isEmpty() || !request.text.isEmpty());
    auto *copy = addButton(desktopText("Copier", "Copiar"), SaveCopyShareSheet::copyButtonName,
                           [dialog] { dialog->done(Copy); });
    copy->setEnabled(canCopy(request));
    buttons->addStretch();
    addButton(desktopText("Fermer", "Cerrar"), SaveCopyShareSheet::closeButtonName,
              [dialog] { dialog->reject(); });
    layout->addLayout(buttons);
    return dialog;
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
    QDialog *dialog = makeDialog(request);
    QPointer<QDialog> guard(dialog);
    const int choice = co_await openDialog(dialog);
    if (guard)
        guard->deleteLater();
    if (!self)
        co_return ShareOutcome::Dismissed;
    if (choice == Copy) {
        copyToClipboard(request);
        co_return ShareOutcome::Copied;
    }
    if (choice == Save)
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
