#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/SaveModel.h"
#include "persistence/SaveSnapshotInput.h"
#include "platform/AtomicFileWriter.h"
#include "platform/BackgroundFileWriter.h"
#include "platform/Component.h"
#include "platform/JsonSystem.h"
#include "platform/RepeatedFailureLog.h"

struct GeneratorStaticModel;

// Loads the player's progress once at start-up and writes a fresh snapshot of the live game
// whenever something worth keeping happens. The snapshot is taken on the game thread, as a
// frame's worth of state, and written by a background writer, so that syncing it to disk never
// stalls a frame; the results come back to the game thread, which logs them. A save file whose
// content is damaged is never written over: it is moved aside, a new game starts, and
// `unreadableSave` tells the interface. A save that exists but cannot be read at all (no
// permission, a failing disk, absurdly large) is not damage: the game does not start over it.
class SaveSystem : public Component {
public:
    SaveSystem();
    // Waits for the save being written, so that no save asked for is lost at exit.
    ~SaveSystem() override;

    // The save lives in the data folder as "Save" + kSaveName + ".bytes".
    static constexpr const char* kSaveName = "Save";

    // What became of a save file that could not be read at start-up.
    struct UnreadableSave {
        // Why it could not be used, for the log and the player.
        std::string reason;
        // Where the file was moved; empty when it could not be moved, in which case nothing
        // is saved this run, so that the file is not overwritten.
        std::optional<std::filesystem::path> keptAs;
    };

    // Makes the JsonSystem and gives the game root its live record: the save, or a new game,
    // with values no game writes brought back into range. When the save cannot be read, asks
    // the engine to end the run.
    void Init();
    // Collects the saves the writer finished and logs them.
    void Update(float deltaTime) override;
    // The same for the zones `zoneIds` of the static data; gives the live record. A loaded save
    // gains, unbuilt, every zone of `zoneIds` it lacks.
    SaveModel LoadOrCreateSaveModel(const std::vector<std::string>& zoneIds);
    // The saved record; nothing when there is no save, when it is damaged (then it is moved
    // aside, see unreadableSave) or when it cannot be read (see loadFailure).
    std::optional<SaveModel> LoadLocalSave();
    // Queues a snapshot of the live game for writing; false (nothing queued) without a game root.
    bool Save();
    // Queues `saveModel` for writing over the save file; false when saving is refused. A newer
    // save queued before this one is written replaces it. "SAVE OK" is logged once it is safely
    // on disk.
    bool Save(const SaveModel& saveModel);
    // Saves the live game and waits until it is on disk (the back key), giving the result.
    AtomicFileWriter::Result SaveNow();
    // The same for `saveModel`.
    AtomicFileWriter::Result SaveNow(const SaveModel& saveModel);
    // Waits until every queued save is written and logs them; gives the result of the last
    // one, or the reason saving is refused (ok when nothing was asked).
    AtomicFileWriter::Result WaitForSaves();
    // A snapshot of the live game; needs the game root and its live record, as Save checks.
    SaveModel GetSaveModel() const;
    // The snapshot of `input`: only what the live game owns is taken, every other member keeps
    // its default.
    static SaveModel BuildSaveModel(const SaveSnapshotInput& input);
    // The data folder + "/Save" + fileName + ".bytes".
    static std::filesystem::path GetPath(std::string_view fileName);
    // The zone ids of the static data, in the order of its dictionary.
    static std::vector<std::string> ZoneIds(const std::map<std::string, GeneratorStaticModel>& models);

    // Set at start-up when the save was damaged and moved aside.
    const std::optional<UnreadableSave>& unreadableSave() const { return _unreadableSave; }
    // Set at start-up when the save exists but could not be read; nothing is saved then.
    const std::optional<std::string>& loadFailure() const { return _loadFailure; }
    // Why the last save failed; empty after a save that succeeded.
    const std::string& lastSaveError() const { return _lastSaveError; }
    // The system calls behind every read and write (tests make them fail).
    void SetFileSystemCalls(FileSystemCalls calls);

    std::unique_ptr<JsonSystem> _json;

private:
    // What the live game holds now.
    SaveSnapshotInput GatherSnapshotInput() const;
    void KeepUnreadableSave(const std::filesystem::path& path, std::string reason);
    // Why saving is refused now; empty when it may go ahead.
    std::string RefusalReason() const;
    // Logs the writes the writer finished and keeps the last result.
    void Report(const std::vector<BackgroundFileWriter::Finished>& finished);

    AtomicFileWriter _files;
    std::unique_ptr<BackgroundFileWriter> _writer;
    std::optional<UnreadableSave> _unreadableSave;
    std::optional<std::string> _loadFailure;
    std::string _lastSaveError;
    // The result of the newest finished write.
    AtomicFileWriter::Result _lastResult{true, {}};
    RepeatedFailureLog _failures{"saving"};
};
