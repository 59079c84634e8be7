// Saving the document and the question asked before a modified document's
// window closes. A file is replaced whole or not at all (WriteWholeFile): a
// save that fails, a full disk included, leaves the old file as it was.
#include "app/Fenetre1.h"

#include "app/Capp.h"
#include "core/DocStream.h"
#include "core/Module1.h"
#include "core/OutOfMemory.h"
#include "platform/FileNames.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFileInfo>

bool Fenetre1::_FileSave_Action()
{
    Enregistre();
    return false;
}

bool Fenetre1::_FileSaveAs_Action()
{
    EnregistreSous();
    return false;
}

bool Fenetre1::WriteDocument(const QString& file)
{
    // Memory that runs out while a large document is written is a failed
    // save; its bytes are handed on, not copied.
    bool written = false;
    WithinMemory(
        [&] {
            DocStream s;
            written = itsContents->PutTo(s);
            if (written) {
                const auto& bytes = s.Bytes();
                written = WriteWholeFile(file, QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                                       static_cast<qsizetype>(bytes.size())));
            }
        },
        nullptr);
    if (!written)
        Module1::MessageErreur("The document could not be saved.");
    return written;
}

bool Fenetre1::Enregistre()
{
    if (!itsContents)
        return false;
    if (myFile.isEmpty())
        return EnregistreSous();
    if (!WriteDocument(myFile))
        return false;
    itsContents->bModif = false;
    return true;
}

bool Fenetre1::EnregistreSous()
{
    if (!itsContents)
        return false;
    // The title is the proposed name: "Untitled", or the file's name in its folder.
    const QString proposed =
        myFile.isEmpty() ? windowTitle() : QFileInfo(myFile).dir().filePath(windowTitle());
    const QString file = App().ChooseSaveFile ? App().ChooseSaveFile(proposed) : QString();
    if (file.isEmpty() || !WriteDocument(file))
        return false;
    myFile = file;
    setWindowTitle(ShownFileName(file));
    itsContents->bModif = false;
    return true;
}

bool Fenetre1::Event_CancelClose(bool)
{
    // Remembered on every attempt, also one the user then cancels.
    RememberGeometry();
    if (!itsContents || !itsContents->bModif)
        return false;
    // The quit asks each modified document in turn: its window comes to the
    // front first, so that the user sees which document the answer saves.
    raise();
    activateWindow();
    const QString answer = App().AskSaveChanges ? App().AskSaveChanges(this) : QString();
    if (answer == QLatin1String("NoSave"))
        return false;
    if (answer == QLatin1String("Cancel"))
        return true;
    if (answer == QLatin1String("Save"))
        return !Enregistre(); // a cancelled or failed save keeps the window
    return false;
}
