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
#include "platform/Component.h"
#include "platform/JsonSystem.h"

struct GeneratorStaticModel;

// Loads the player's progress once at start-up and writes a fresh snapshot of the live game
// whenever something worth keeping happens. A save file that cannot be read is never written
// over: it is moved aside, a new game starts, and `unreadableSave` tells the interface.
class SaveSystem : public Component {
public:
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

    // Makes the JsonSystem and gives the game root its live record: the save, or a new game.
    void Init();
    // The same for the zones `zoneIds` of the static data; gives the live record. A loaded save
    // gains, unbuilt, every zone of `zoneIds` it lacks.
    SaveModel LoadOrCreateSaveModel(const std::vector<std::string>& zoneIds);
    // The saved record; nothing when there is no save or it cannot be read (then it is moved
    // aside, see unreadableSave).
    std::optional<SaveModel> LoadLocalSave();
    // Writes a snapshot of the live game; does nothing without a game root.
    AtomicFileWriter::Result Save();
    // Writes `saveModel` over the save file. "SAVE OK" is logged only when it is safely on disk.
    AtomicFileWriter::Result Save(const SaveModel& saveModel);
    // A snapshot of the live game; needs the game root and its live record, as Save checks.
    SaveModel GetSaveModel() const;
    // The snapshot of `input`: only what the live game owns is taken, every other member keeps
    // its default.
    static SaveModel BuildSaveModel(const SaveSnapshotInput& input);
    // The data folder + "/Save" + fileName + ".bytes".
    static std::filesystem::path GetPath(std::string_view fileName);
    // The zone ids of the static data, in the order of its dictionary.
    static std::vector<std::string> ZoneIds(const std::map<std::string, GeneratorStaticModel>& models);

    // Set at start-up when the save could not be read.
    const std::optional<UnreadableSave>& unreadableSave() const { return _unreadableSave; }
    // Why the last save failed; empty after a save that succeeded.
    const std::string& lastSaveError() const { return _lastSaveError; }
    // The system calls behind every read and write (tests make them fail).
    void SetFileSystemCalls(FileSystemCalls calls) { _files = AtomicFileWriter(std::move(calls)); }

    std::unique_ptr<JsonSystem> _json;

private:
    // What the live game holds now.
    SaveSnapshotInput GatherSnapshotInput() const;
    void KeepUnreadableSave(const std::filesystem::path& path, std::string reason);
    AtomicFileWriter::Result Refuse(std::string reason);

    AtomicFileWriter _files;
    std::optional<UnreadableSave> _unreadableSave;
    std::string _lastSaveError;
};
