/*
 * Tests how league files are saved, read, quoted in messages and kept from a second running copy,
 * on real files in TempFolder folders. A save fills a hidden temporary file and then renames it
 * over the target, so the save tests compare the message, the bytes at the name and a folder
 * listing without leftovers. FileFaults makes a chosen step fail and is kept alive around the save
 * it should disturb. ChildProcess supplies a second process, since the lock tests need a holder
 * outside this one.
 */
#include "league/folder_lock.h"
#include "league/team_record.h"
#include "league/text_file.h"
#include "league/weekly_games.h"

#include "common/child_process.h"
#include "common/file_faults.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvane {
namespace {

using testing::ChildProcess;
using testing::FileFaults;
using testing::TempFolder;
namespace fs = std::filesystem;

// A valid record of 20 values with 5 wins, so it cannot be mistaken for a saved sevenWins().
const std::string kOld = "0\r\n0\r\n5\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r"
                         "\n0\r\n0\r\n0\r\n0\r\n0\r\n";

TeamRecord sevenWins()
{
    TeamRecord record;
    record.wins = 7;
    return record;
}

// status follows links, so for a link this gives the bits of the file behind it.
fs::perms permissionsOf(const fs::path& path)
{
    return fs::status(path).permissions() & fs::perms::all;
}

// ---------------------------------------------------------------------------
// The temporary file

TEST(SafeReplace, ALinkPlantedAtATemporaryNameIsNeverFollowed)
{
    TempFolder folder;
    TempFolder elsewhere;
    elsewhere.write("victim", "precious");
    folder.write("Bears.dat", kOld);
    // The fixed name earlier versions used, and a spread of names of the
    // current pattern, all leading to the victim.
    fs::create_symlink(elsewhere.path() / "victim", folder.path() / "Bears.dat.tmp");
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (std::size_t k = 0; k < 200; ++k) {
        // The two middle characters count in base 62, so the 200 names differ and create_symlink
        // does not meet an existing one: k = 63 gives Qzbbx7. With six characters the names have
        // the form that isTemporaryFileName accepts.
        std::string random = "Qz";
        random += letters[k % letters.size()];
        random += letters[(k / letters.size()) % letters.size()];
        random += "x7";
        fs::create_symlink(elsewhere.path() / "victim",
                           folder.path() / (".Bears.dat.tmp." + random));
    }

    // Repeated saves use a run of temporary names. A name must be created as a new file and not
    // opened when something already stands there, or the text would go through a planted link.
    for (int save = 0; save < 20; ++save)
        ASSERT_TRUE(writeTeamRecord(folder.path(), "Bears", sevenWins()));
    EXPECT_EQ(elsewhere.read("victim"), "precious");
    // symlink_status does not follow links, so this shows that the name itself is a plain file.
    EXPECT_EQ(fs::symlink_status(folder.path() / "Bears.dat").type(), fs::file_type::regular);
    EXPECT_EQ(readTeamRecord(folder.path(), "Bears")->wins, 7);
}

TEST(SafeReplace, TheTemporaryFileIsHiddenUniqueAndGoneAfterwards)
{
    TempFolder folder;
    ASSERT_TRUE(writeTeamRecord(folder.path(), "Bears", sevenWins()));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"Bears.dat"});

    struct Row {
        const char* name;
        bool temporary;
    };
    // The accepted form is a dot, a file name, ".tmp." and exactly six letters or digits. In
    // "..tmp.a9X2kQ" nothing stands between the first dot and ".tmp.", so it is rejected.
    const Row rows[] = {
        {".Bears.dat.tmp.a9X2kQ", true},
        {".Team.dat.tmp.000000", true},
        {".Bears.dat.tmp.a9X2k", false},  // five random characters
        {".Bears.dat.tmp.a9X2k!", false}, // not a letter or digit
        {"Bears.dat.tmp.a9X2kQ", false},  // not hidden
        {".Bears.dat.tmpXa9X2kQ", false},
        {"..tmp.a9X2kQ", false}, // no file name
        {"Bears.dat", false},
        {"Bears.dat.tmp", false}, // earlier versions' name, see the cleanup
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(isTemporaryFileName(row.name), row.temporary);
    }
}

// ---------------------------------------------------------------------------
// Failures at every step leave the old file and say so

TEST(SafeReplace, AFailureAtAnyStepLeavesTheOldFileAndNoTemporaryFile)
{
    struct Row {
        const char* name;
        FileFaults::Step step;
        int error;
        const char* reason;
    };
    // The rows follow the order of the steps in a save. Fsync and close count as failures too: a
    // disk may report a write error that late, and renaming after it could put damaged text over
    // the old file.
    const Row rows[] = {
        {"create", FileFaults::Step::Create, EACCES, "Permission denied"},
        {"write", FileFaults::Step::Write, ENOSPC, "No space left on device"},
        {"fsync", FileFaults::Step::Fsync, EIO, "Input/output error"},
        {"close", FileFaults::Step::Close, EIO, "Input/output error"},
        {"rename", FileFaults::Step::Rename, EXDEV, "Invalid cross-device link"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        folder.write("Bears.dat", kOld);
        Status status;
        {
            // The block ends the fault object before the checks below. A count of exactly 1 shows
            // that the step was reached and was not tried again after the error.
            FileFaults faults(row.step, "Bears", row.error);
            status = writeTeamRecord(folder.path(), "Bears", sevenWins());
            EXPECT_EQ(faults.failures(), 1);
        }
        ASSERT_FALSE(status);
        EXPECT_EQ(status.error().message,
                  std::string("Bears.dat could not be saved: ") + row.reason
                      + ". The file was left as it was.");
        EXPECT_EQ(folder.read("Bears.dat"), kOld);
        EXPECT_EQ(folder.names(), std::vector<std::string>{"Bears.dat"});
    }
}

TEST(SafeReplace, AFileThatDidNotExistIsReportedAsNotCreated)
{
    TempFolder folder;
    FileFaults faults(FileFaults::Step::Fsync, "Bears", EIO);
    // With no earlier file, the usual ending about the file being left as it was would mislead, so
    // the message must end differently.
    const Status status = writeTeamRecord(folder.path(), "Bears", sevenWins());
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().message,
              "Bears.dat could not be saved: Input/output error. No file was created.");
    EXPECT_TRUE(folder.names().empty());
}

// The data's own flush comes before the rename: its failure above leaves the
// old file. The folder's flush comes after it, so the new text is in place
// but may not survive a power cut; the user is told to save again.
TEST(SafeReplace, AFailedFolderFlushIsReported)
{
    TempFolder folder;
    folder.write("Bears.dat", kOld);
    FileFaults faults(FileFaults::Step::FsyncFolder, "", EIO);
    // The status is an error although the rename has taken place, so a failed save does not by
    // itself mean that the old text is still there.
    const Status status = writeTeamRecord(folder.path(), "Bears", sevenWins());
    EXPECT_EQ(faults.failures(), 1) << "the folder is flushed after the rename";
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().message,
              "Bears.dat was written, but the system could not confirm that it is safely on the "
              "disk: Input/output error. Save it again before you rely on it.");
}

// ---------------------------------------------------------------------------
// The user's settings on the file

TEST(SafeReplace, KeepsThePermissionBitsOfTheOldFile)
{
    // The rename puts a new file at the name, so the old bits have to be carried over to it. They
    // must be set outright: passed through a umask such as 022, 0664 would come out as 0644.
    for (const fs::perms perms :
         {fs::perms(0640), fs::perms(0600), fs::perms(0664), fs::perms(0755)}) {
        SCOPED_TRACE(static_cast<int>(perms));
        TempFolder folder;
        folder.write("Bears.dat", kOld);
        fs::permissions(folder.path() / "Bears.dat", perms);
        ASSERT_TRUE(writeTeamRecord(folder.path(), "Bears", sevenWins()));
        EXPECT_EQ(permissionsOf(folder.path() / "Bears.dat"), perms);
        EXPECT_EQ(readTeamRecord(folder.path(), "Bears")->wins, 7);
    }
}

TEST(SafeReplace, ANewFileGetsTheUsersUsualPermissions)
{
    TempFolder folder;
    // The umask belongs to the whole process, so it is put back before the assertions, which could
    // leave the test early. 0666 without the bits of 027 is 0640, the mode expected below.
    const mode_t mask = ::umask(027);
    const Status status = writeTeamRecord(folder.path(), "Bears", sevenWins());
    ::umask(mask);
    ASSERT_TRUE(status);
    EXPECT_EQ(permissionsOf(folder.path() / "Bears.dat"), fs::perms(0640));
}

TEST(SafeReplace, AReadOnlyFileIsNotOverwritten)
{
    TempFolder folder;
    folder.write("Bears.dat", kOld);
    fs::permissions(folder.path() / "Bears.dat", fs::perms(0444));
    // A rename needs write permission on the folder, not on the file it replaces, so without a
    // check of its own the save would overwrite a read-only file.
    const Status status = writeTeamRecord(folder.path(), "Bears", sevenWins());
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().message,
              "Bears.dat could not be saved: the file is read-only. The file was left as it was. "
              "Allow writing to it and try again.");
    EXPECT_EQ(folder.read("Bears.dat"), kOld);
    EXPECT_EQ(permissionsOf(folder.path() / "Bears.dat"), fs::perms(0444));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"Bears.dat"});
}

TEST(SafeReplace, AFileThatIsALinkIsSavedThroughIt)
{
    TempFolder folder;
    TempFolder store;
    store.write("bears-real.dat", kOld);
    fs::permissions(store.path() / "bears-real.dat", fs::perms(0640));
    fs::create_symlink(store.path() / "bears-real.dat", folder.path() / "Bears.dat");

    // A rename onto Bears.dat would replace the link itself, so the save has to find the file
    // behind it and replace that one. The two listings at the end show that neither folder keeps a
    // temporary file.
    ASSERT_TRUE(writeTeamRecord(folder.path(), "Bears", sevenWins()));
    EXPECT_TRUE(fs::is_symlink(folder.path() / "Bears.dat")) << "the link stays a link";
    EXPECT_EQ(fs::read_symlink(folder.path() / "Bears.dat"), store.path() / "bears-real.dat");
    EXPECT_EQ(store.read("bears-real.dat"), formatTeamRecord(sevenWins()));
    EXPECT_EQ(permissionsOf(store.path() / "bears-real.dat"), fs::perms(0640));
    EXPECT_EQ(store.names(), std::vector<std::string>{"bears-real.dat"});
    EXPECT_EQ(folder.names(), std::vector<std::string>{"Bears.dat"});
}

TEST(SafeReplace, ALinkToNothingIsRefusedAndLeftAsItWas)
{
    TempFolder folder;
    fs::create_symlink(folder.path() / "gone" / "bears.dat", folder.path() / "Bears.dat");
    const Status status = writeTeamRecord(folder.path(), "Bears", sevenWins());
    ASSERT_FALSE(status);
    // Only the start is compared, because the reason in the parentheses is the system's own
    // wording.
    EXPECT_EQ(status.error().message.rfind("Bears.dat could not be saved: it is a link to a file "
                                           "that cannot be reached (",
                                           0),
              0u)
        << status.error().message;
    EXPECT_NE(status.error().message.find("The link was left as it was"), std::string::npos);
    EXPECT_TRUE(fs::is_symlink(folder.path() / "Bears.dat"));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"Bears.dat"});
}

// ---------------------------------------------------------------------------
// Files made for the user to take away: never written through a link

TEST(OutputFile, ReplacesWhatStandsAtItsNameAndLeavesWhatItLedToAlone)
{
    using namespace std::string_literals;
    // The s suffix keeps the bytes after the NUL, which a plain C string would drop. NUL, 0xFF and
    // 5000 further bytes show that the output is neither treated as text nor cut short.
    const std::string pdf = "%PDF-1.4\n\0\xFF binary"s + std::string(5000, 'x');
    struct Row {
        const char* name;
        // Plants something at `at`, leading to `victim` (a file outside the
        // folder that must stay as it is) or to `outside` (a folder).
        void (*plant)(const fs::path& at, const fs::path& victim, const fs::path& outside);
    };
    // Lambdas without captures convert to the plain function pointer in Row, so a plant has to
    // receive its paths as parameters.
    const Row rows[] = {
        {"nothing there", [](const fs::path&, const fs::path&, const fs::path&) {}},
        {"an old output",
         [](const fs::path& at, const fs::path&, const fs::path&) {
             std::ofstream(at) << "last week's report";
         }},
        {"a link to a file outside",
         [](const fs::path& at, const fs::path& victim, const fs::path&) {
             fs::create_symlink(victim, at);
         }},
        {"a relative link to a file outside",
         [](const fs::path& at, const fs::path& victim, const fs::path&) {
             // A relative link is resolved from the folder that holds it, so the path is computed
             // from the parent of `at`.
             fs::create_symlink(fs::relative(victim, at.parent_path()), at);
         }},
        {"a link to nothing",
         [](const fs::path& at, const fs::path&, const fs::path& outside) {
             // Code that followed this link would create not-yet in the outside folder; the check
             // on documents/not-yet below would catch it.
             fs::create_symlink(outside / "not-yet", at);
         }},
        {"a link to a folder",
         [](const fs::path& at, const fs::path&, const fs::path& outside) {
             fs::create_symlink(outside, at);
         }},
        {"a link to a link to a file outside",
         [](const fs::path& at, const fs::path& victim, const fs::path& outside) {
             // A chain of two links catches code that resolves one link and then writes to what it
             // finds.
             fs::create_symlink(victim, outside / "hop");
             fs::create_symlink(outside / "hop", at);
         }},
        {"a second name of a file outside",
         [](const fs::path& at, const fs::path& victim, const fs::path&) {
             // A second name of this kind is not marked as a link and looks like any regular file.
             // Writing it in place would change the victim, whereas a rename replaces just this
             // name.
             fs::create_hard_link(victim, at);
         }},
    };
    // The unary plus turns both lambdas into function pointers of one type, which the braced list
    // needs. The rows run through both ways of writing: replaceOutputFile with the bytes at hand,
    // and an OutputFile whose writer opens a path itself.
    for (const auto save : {+[](const fs::path&target, const std::string&bytes) {
                                return replaceOutputFile(target, bytes);
                            },
                            +[](const fs::path&target, const std::string&bytes) {
                                // As the PDF painter does: another writer
                                // opens the file by the name it is given.
                                auto file = OutputFile::create(target);
                                if (!file)
                                    return Status(file.error());
                                // The stream is a temporary object that ends with this statement,
                                // so its buffer is flushed and its file closed before commit()
                                // puts the result in place.
                                std::ofstream(file.value().writerPath(), std::ios::binary) << bytes;
                                return file.value().commit();
                            }}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            TempFolder folder;
            TempFolder elsewhere;
            elsewhere.write("authorized_keys", "ssh-ed25519 AAAA precious");
            fs::create_directory(elsewhere.path() / "documents");
            elsewhere.write("documents/kept", "kept");
            const fs::path target = folder.path() / "Tolvane Rating.pdf";
            row.plant(target, elsewhere.path() / "authorized_keys", elsewhere.path() / "documents");

            ASSERT_TRUE(save(target, pdf));
            // Whatever stood at the name before, it must now be a plain file of its own. The later
            // checks show that nothing outside was changed or created on the way.
            EXPECT_EQ(fs::symlink_status(target).type(), fs::file_type::regular);
            EXPECT_EQ(folder.read("Tolvane Rating.pdf"), pdf);
            EXPECT_EQ(folder.names(), std::vector<std::string>{"Tolvane Rating.pdf"});
            EXPECT_EQ(elsewhere.read("authorized_keys"), "ssh-ed25519 AAAA precious");
            EXPECT_EQ(elsewhere.read("documents/kept"), "kept");
            EXPECT_FALSE(elsewhere.exists("documents/not-yet"));
            EXPECT_FALSE(elsewhere.exists("documents/Tolvane Rating.pdf"));
        }
    }
}

TEST(OutputFile, AFolderOrAReadOnlyFileAtTheNameIsRefusedAndLeftAsItWas)
{
    TempFolder folder;
    fs::create_directory(folder.path() / "Team Records.csv");
    folder.write("Team Records.csv/inside", "mine");
    // The folder is not empty and must keep its content. The message names the obstacle and the
    // ways round it where the system's error alone would say little.
    Status status = replaceOutputFile(folder.path() / "Team Records.csv", "Division,Rank\r\n");
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().message,
              "Team Records.csv could not be saved: a folder of that name is in the way. The "
              "folder was left as it was; rename or remove it, or save under another name.");
    EXPECT_EQ(folder.read("Team Records.csv/inside"), "mine");

    folder.write("Tolvane Rating.csv", "old");
    fs::permissions(folder.path() / "Tolvane Rating.csv", fs::perms(0444));
    status = replaceOutputFile(folder.path() / "Tolvane Rating.csv", "new");
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().message,
              "Tolvane Rating.csv could not be saved: the file is read-only. The file was left as "
              "it was. Allow writing to it and try again.");
    EXPECT_EQ(folder.read("Tolvane Rating.csv"), "old");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"Team Records.csv", "Tolvane Rating.csv"}));
}

TEST(OutputFile, KeepsAnOldOutputsPermissionsAndGivesANewOneTheUsualOnes)
{
    TempFolder folder;
    folder.write("Overall Statistics.csv", "old");
    fs::permissions(folder.path() / "Overall Statistics.csv", fs::perms(0640));
    // A link at the name does not count as an old output, so no mode is taken from it: the new
    // file gets 0666 without the bits of 022, which is 0644.
    fs::create_symlink("/nonexistent", folder.path() / "Team Records.csv");
    const mode_t mask = ::umask(022);
    const Status first = replaceOutputFile(folder.path() / "Overall Statistics.csv", "new");
    const Status second = replaceOutputFile(folder.path() / "Team Records.csv", "new");
    ::umask(mask);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(permissionsOf(folder.path() / "Overall Statistics.csv"), fs::perms(0640));
    EXPECT_EQ(permissionsOf(folder.path() / "Team Records.csv"), fs::perms(0644));
}

TEST(OutputFile, ALinkPutUnderTheTemporaryNameWhileItIsWrittenIsNeverWrittenThrough)
{
    TempFolder folder;
    TempFolder elsewhere;
    elsewhere.write("victim", "precious");
    folder.write("Report.pdf", "old report");
    // create() already makes the hidden temporary file, which is why the test can find and swap it
    // before anything is written.
    auto file = OutputFile::create(folder.path() / "Report.pdf");
    ASSERT_TRUE(file);
    // Another program swaps the hidden temporary file for a link before the
    // painter opens it.
    std::string temporary;
    for (const std::string& name : folder.names())
        if (isTemporaryFileName(name))
            temporary = name;
    // Stops when no temporary file was found, since an empty name would make the next line act on
    // the folder itself.
    ASSERT_FALSE(temporary.empty());
    fs::remove(folder.path() / temporary);
    fs::create_symlink(elsewhere.path() / "victim", folder.path() / temporary);

    // writerPath() has to lead to the file that create() made and not to its name in the folder.
    // The link now holds that name, and the victim must still read "precious" after this write.
    std::ofstream(file.value().writerPath(), std::ios::binary) << "%PDF new report";
    // commit() has to notice that the temporary name no longer stands for its own file, or the
    // rename would put the link in place as Report.pdf. The listing below shows that the link is
    // removed as well.
    const Status status = file.value().commit();
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().message,
              "Report.pdf could not be saved: its temporary file was changed by another program. "
              "The file was left as it was.");
    EXPECT_EQ(elsewhere.read("victim"), "precious");
    EXPECT_EQ(folder.read("Report.pdf"), "old report");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"Report.pdf"});
}

TEST(OutputFile, AFailureAtAnyStepLeavesTheOldFileAndNoTemporaryFile)
{
    for (const auto step :
         {FileFaults::Step::Create, FileFaults::Step::Write, FileFaults::Step::Fsync,
          FileFaults::Step::Close, FileFaults::Step::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        TempFolder folder;
        TempFolder elsewhere;
        elsewhere.write("victim", "precious");
        // The old output is a link here, so the checks after the save also show that a failure up
        // to and including the rename leaves the link standing and the file behind it unchanged.
        fs::create_symlink(elsewhere.path() / "victim", folder.path() / "Report.csv");
        Status status;
        {
            FileFaults faults(step, "Report", ENOSPC);
            status = replaceOutputFile(folder.path() / "Report.csv", "Rank,Team\r\n");
            EXPECT_EQ(faults.failures(), 1);
        }
        ASSERT_FALSE(status);
        EXPECT_EQ(status.error().message,
                  "Report.csv could not be saved: No space left on "
                  "device. The file was left as it was.");
        EXPECT_TRUE(fs::is_symlink(folder.path() / "Report.csv"));
        EXPECT_EQ(folder.names(), std::vector<std::string>{"Report.csv"});
        EXPECT_EQ(elsewhere.read("victim"), "precious");
    }
    {
        // Dropped without being committed: nothing is left behind.
        TempFolder folder;
        {
            auto file = OutputFile::create(folder.path() / "Report.pdf");
            ASSERT_TRUE(file);
            // The object goes out of scope here without commit(), so its destructor has to remove
            // the temporary file. Nothing may appear at Report.pdf either, even though text was
            // written.
            ASSERT_TRUE(file.value().write("half a report"));
        }
        EXPECT_TRUE(folder.names().empty());
    }
}

// ---------------------------------------------------------------------------
// Reading: only regular files, never too much

// Reads on another thread so that a read that blocks fails the test instead
// of hanging it; `unblock` is called when it has not returned in time.
template <class Unblock>
Result<std::string> readWithin(const fs::path& path, Unblock unblock)
{
    // launch::async is needed: a deferred task would not start before get(), and wait_for would
    // report it as deferred instead of ready. The path is copied into the task.
    auto reading = std::async(std::launch::async, [path] { return readWholeFile(path); });
    if (reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // A fatal failure macro cannot be used in a function that returns a value. Returning early
        // would not help either: a future from std::async waits in its destructor, so the read has
        // to be unblocked first.
        ADD_FAILURE() << path << " blocked the read";
        unblock();
    }
    return reading.get();
}

TEST(ReadWholeFile, RefusesDevicesPipesAndHugeFilesAtOnce)
{
    TempFolder folder;
    // /dev/zero never ends, so a read to the end of the file would not finish. The pipe made next
    // has no writer, and an ordinary open of it for reading would wait for one.
    fs::create_symlink("/dev/zero", folder.path() / "Bears.dat");
    ASSERT_EQ(::mkfifo((folder.path() / "Bengals.dat").c_str(), 0644), 0);
    folder.write("Bills.dat", std::string(std::size_t{2} * 1024 * 1024, '1'));
    fs::create_directory(folder.path() / "Broncos.dat");

    const std::string notRegular = " could not be read: it is not a regular file. Remove it from "
                                   "the league folder or replace it with the real file.";
    const std::string tooLarge =
        " could not be read: it is too large (over 1 MB) to be a league "
        "file. Remove it from the league folder or replace it with the real file.";
    const struct {
        const char* file;
        std::string message;
    } rows[] = {
        {"Bears.dat", "Bears.dat" + notRegular},
        {"Bengals.dat", "Bengals.dat" + notRegular},
        {"Bills.dat", "Bills.dat" + tooLarge},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        const fs::path path = folder.path() / row.file;
        // Opening the pipe for writing lets a blocked reader go on, and closing it gives that
        // reader an end of file. With O_NONBLOCK this open fails at once when nobody is reading,
        // instead of blocking in turn.
        const auto read =
            readWithin(path, [&] { ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK)); });
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().message, row.message);
        // Reading the team goes the same way.
        const auto team = readTeamRecord(
            folder.path(), std::string(row.file).substr(0, std::string(row.file).find('.')));
        ASSERT_FALSE(team);
        EXPECT_EQ(team.error().message, row.message);
    }
    // A folder must be refused as well, though its message is not compared here.
    EXPECT_FALSE(readWholeFile(folder.path() / "Broncos.dat"));
}

TEST(ReadWholeFile, AFileOfExactlyTheLimitIsRead)
{
    TempFolder folder;
    // The limit is inclusive: this size is read, and the weekly file in the next test shows that
    // one byte more is refused.
    folder.write("big", std::string(kLargestReadableFile, 'x'));
    const auto read = readWholeFile(folder.path() / "big");
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(read->size(), kLargestReadableFile);
}

TEST(ReadWholeFile, AHugeWeeklyFileIsAnErrorNotAWeek)
{
    TempFolder folder;
    folder.write("Team.dat", std::string(kLargestReadableFile + 1, 'B'));
    // The failed read has to come through readWeeklyGames as an error. Turned into a week without
    // games, it would hide that the file was never read.
    const auto week = readWeeklyGames(folder.path());
    ASSERT_FALSE(week);
    EXPECT_EQ(week.error().message.rfind("Team.dat could not be read: it is too large", 0), 0u);
}

// ---------------------------------------------------------------------------
// Quoting items in messages

TEST(QuotedItem, CutsLongItemsAndEscapesControlCharacters)
{
    // An item of 40 characters stays whole; one of 41 loses its last and gains the dots. Bytes
    // 0x80 to 0x9F are escaped as controls, while 0xA0 and above are kept as letters of a one-byte
    // encoding. Items with a NUL are built with an explicit length, because they would otherwise
    // end at it.
    const struct {
        const char* name;
        std::string item;
        std::string quoted;
    } rows[] = {
        {"short", "abc", "\"abc\""},
        {"empty", "", "\"\""},
        {"exactly 40", std::string(40, 'x'), "\"" + std::string(40, 'x') + "\""},
        {"41 is cut", std::string(41, 'x'), "\"" + std::string(40, 'x') + "...\""},
        {"a megabyte", std::string(1 << 20, 'j'), "\"" + std::string(40, 'j') + "...\""},
        {"NUL", std::string("a\0b", 3), "\"a\\0b\""},
        {"tab, CR, LF", "a\tb\rc\n", "\"a\\tb\\rc\\n\""},
        {"escape and delete", "\x1B[2J\x7F", "\"\\x1B[2J\\x7F\""},
        {"C1 control bytes", "\x85\x9F", "\"\\x85\\x9F\""},
        {"8-bit letters are kept", "Caf\xE9s \xA0\xFF", "\"Caf\xE9s \xA0\xFF\""},
        {"8-bit letters count one each", std::string(41, '\xE9'),
         "\"" + std::string(40, '\xE9') + "...\""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(quotedItem(row.item), row.quoted);
    }
}

// An item of a file made elsewhere may be in any encoding, or junk: only
// printable ASCII is shown as it is, every other byte escaped.
TEST(QuotedItem, AForeignItemShowsOnlyPrintableCharacters)
{
    // The cut counts bytes of the item, not characters of the result: 40 bytes of 0xE9 become 160
    // characters, and the 41st byte is replaced by the dots.
    std::string fortyEscaped;
    for (int i = 0; i < 40; ++i)
        fortyEscaped += "\\xE9";
    const struct {
        const char* name;
        std::string item;
        std::string quoted;
    } rows[] = {
        {"plain", "Lyons", "\"Lyons\""},
        {"UTF-8 letters", "Caf\xC3\xA9", "\"Caf\\xC3\\xA9\""},
        {"junk bytes", "\xFF\xFE\x80\xA0", "\"\\xFF\\xFE\\x80\\xA0\""},
        {"controls as before", std::string("a\0\tb", 4), "\"a\\0\\tb\""},
        {"cut after 40 bytes", std::string(41, '\xE9'), "\"" + fortyEscaped + "...\""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string quoted = quotedForeignItem(row.item);
        EXPECT_EQ(quoted, row.quoted);
        // Works whether char is signed or not. A byte such as 0xE9 is negative as a signed char
        // and fails the first comparison; as an unsigned char it lies above 0x7F and fails the
        // second.
        EXPECT_TRUE(std::all_of(quoted.begin(), quoted.end(),
                                [](char c) { return c >= 0x20 && c < 0x7F; }));
    }
}

TEST(ProblemList, ListsTenAtMostAndStaysShort)
{
    // The leading number keeps the lines apart, so an unlisted one is not found by chance:
    // lines(11, 5) ends with 11xxxxx, which none of the first ten contains.
    const auto lines = [](std::size_t count, std::size_t length) {
        std::vector<std::string> problems;
        for (std::size_t at = 0; at < count; ++at)
            problems.push_back(std::to_string(at + 1) + std::string(length, 'x'));
        return problems;
    };
    struct Row {
        const char* name;
        std::vector<std::string> problems;
        std::size_t listed;
    };
    // Two limits work together, the number of lines and the length of the whole text, and the
    // closing count must fit within the second. Lines of 89 characters therefore stop after 9 of
    // 20. When the first line alone is too long, nothing is listed and the text just counts 2
    // more.
    const std::vector<Row> rows = {
        {"none", {}, 0},
        {"one", lines(1, 5), 1},
        {"ten", lines(10, 5), 10},
        {"eleven: ten and the rest counted", lines(11, 5), 10},
        {"a hundred thousand", lines(100000, 5), 10},
        {"long lines stop before the length limit", lines(10, 200), 4},
        {"room is kept for the count after them", lines(20, 88), 9},
        {"one line longer than the limit", lines(2, 5000), 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string text = problemList(row.problems);
        EXPECT_LE(text.size(), kLongestProblemText);
        // Given only the first ten and the count, the same list.
        const std::vector<std::string> first(
            row.problems.begin(),
            row.problems.begin() + std::ptrdiff_t(std::min(row.problems.size(), kListedProblems)));
        // Lets a caller with very many problems keep the first few and a count: both forms of the
        // call must give the same text.
        EXPECT_EQ(problemList(first, row.problems.size()), text);
        for (std::size_t at = 0; at < row.problems.size(); ++at)
            EXPECT_EQ(text.find(row.problems[at]) != std::string::npos, at < row.listed) << at;
        // With 11 problems and 10 listed, the text must contain "... and 1 more." When everything
        // is listed, no such count may appear.
        const std::size_t rest = row.problems.size() - row.listed;
        EXPECT_EQ(text.find("... and " + std::to_string(rest) + " more.") != std::string::npos,
                  rest > 0);
    }
}

TEST(QuotedItem, AHugeBadLineGivesAShortMessage)
{
    // One line with a megabyte of z and a NUL before its CR LF. Nothing past the 40th character
    // may reach the message.
    std::string text = std::string(1 << 20, 'z') + std::string("\0\r\n", 3);
    const auto parsed = parseTeamRecord(text, "Bears.dat");
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.error().message,
              "Bears.dat, line 1: \"" + std::string(40, 'z') + "...\" is not a number.");
    // The team name is cut in the same way, so 5000 letters still leave a message of fewer than
    // 100 characters.
    const auto unknown = readTeamRecord("/nonexistent", std::string(5000, 'q'));
    ASSERT_FALSE(unknown);
    EXPECT_LT(unknown.error().message.size(), 100u);
}

// ---------------------------------------------------------------------------
// Leftovers of a crashed save

TEST(LeftoverTemporaryFiles, OnlyThisProgramsTemporaryFilesAreRemoved)
{
    TempFolder folder;
    TempFolder elsewhere;
    // Lies outside the folder under a matching name. It must survive although a link in the
    // cleaned folder leads to it.
    elsewhere.write(".Bears.dat.tmp.Zz9999", "not ours to remove");
    folder.write(".Bears.dat.tmp.a9X2kQ", "half");
    folder.write(".Team.dat.tmp.QQQQQQ", "half");
    folder.write("Bills.dat.tmp", "half"); // earlier versions' name
    folder.write("Bears.dat", kOld);
    folder.write("notes.txt", "mine");
    folder.write(".Bears.dat.tmp.short", "kept: five characters");
    folder.write("report.tmp", "kept: not a league file's name");
    fs::create_symlink(elsewhere.path() / ".Bears.dat.tmp.Zz9999",
                       folder.path() / ".Bengals.dat.tmp.LINKED");
    // LINKED and FOLDER have six letters, so the link above and this folder both match the form of
    // a temporary name. They stay because a match alone is not enough: the entry must also be a
    // regular file.
    fs::create_directory(folder.path() / ".Colts.dat.tmp.FOLDER");

    // The three are the two hidden files with six characters at the end and Bills.dat.tmp. The
    // other entries stay, in byte order, so names with a leading dot come first.
    EXPECT_EQ(removeLeftoverTemporaryFiles(folder.path()), 3);
    EXPECT_EQ(folder.names(),
              (std::vector<std::string>{".Bears.dat.tmp.short", ".Bengals.dat.tmp.LINKED",
                                        ".Colts.dat.tmp.FOLDER", "Bears.dat", "notes.txt",
                                        "report.tmp"}));
    EXPECT_EQ(elsewhere.read(".Bears.dat.tmp.Zz9999"), "not ours to remove");
    // A folder that does not exist means nothing to remove and is not an error.
    EXPECT_EQ(removeLeftoverTemporaryFiles(folder.path() / "missing"), 0);
}

// ---------------------------------------------------------------------------
// Two copies of the program on one folder

TEST(FolderLock, ASecondCopyIsRefusedAndAStaleLockNeverBlocks)
{
    TempFolder folder;
    {
        ChildProcess other({"hold", folder.path().string()});
        ASSERT_TRUE(other.started());
        // Waiting for this line puts the two processes in order: the child has the lock before
        // this one tries to take it.
        ASSERT_EQ(other.readLine(), "held");

        const FolderLock refused = lockLeagueFolder(folder.path());
        EXPECT_EQ(refused.state(), FolderLock::State::HeldElsewhere);
        EXPECT_EQ(refused.message(),
                  "This league is already open in another window of Football "
                  "Tolvane. Use that window, or close it and start the program again.");

        // The other copy dies without releasing anything.
        other.kill();
        // For a process ended by a signal, wait() gives the negative signal number. It also makes
        // sure that the child, and with it its hold on the file, is gone before the next attempt.
        EXPECT_EQ(other.wait(), -SIGKILL);
    }
    EXPECT_TRUE(folder.exists(kFolderLockFile)) << "the stale lock file is still there";
    // The lock file outlives the process that held it, so its presence alone must not count as a
    // lock.
    FolderLock lock = lockLeagueFolder(folder.path());
    EXPECT_TRUE(lock.held());

    // While this process holds it, a child is refused; once released, not.
    {
        ChildProcess other({"hold", folder.path().string()});
        EXPECT_EQ(other.readLine(), "refused");
    }
    // The object is still in scope when the next child asks, so the lock has to be given up by
    // this call and not by the destructor.
    lock.release();
    ChildProcess other({"hold", folder.path().string()});
    EXPECT_EQ(other.readLine(), "held");
}

// Anything that keeps the lock from being taken, other than a second copy,
// refuses the league with a message that names the lock file and says what to
// do: without the lock two copies would lose each other's entries.
TEST(FolderLock, ALockFileThatCannotBeLockedRefusesTheLeagueNamingItAndTheFix)
{
    struct Row {
        const char* name;
        void (*plant)(const fs::path& lockFile, const fs::path& elsewhere);
        FolderLock::Reason reason;
        std::string says; // after `its lock file "<path>"`
    };
    // The four rows must give Unavailable and not HeldElsewhere, so that the user learns what is
    // in the way and is not sent to look for another window. A link is refused even when it leads
    // to an ordinary file.
    const Row rows[] = {
        {"a folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); },
         FolderLock::Reason::Folder,
         " is a folder. Remove or rename that folder, then start the "
         "program again."},
        {"a link to nothing",
         [](const fs::path& at, const fs::path& elsewhere) {
             fs::create_symlink(elsewhere / "created", at);
         },
         FolderLock::Reason::Link,
         " is a link, and the program keeps its lock only in a plain file of the league folder. "
         "Remove the link, then start the program again."},
        {"a link to a file",
         [](const fs::path& at, const fs::path& elsewhere) {
             std::ofstream(elsewhere / "lock") << "";
             fs::create_symlink(elsewhere / "lock", at);
         },
         FolderLock::Reason::Link,
         " is a link, and the program keeps its lock only in a plain file of the league folder. "
         "Remove the link, then start the program again."},
        {"a pipe", [](const fs::path& at, const fs::path&) { ::mkfifo(at.c_str(), 0600); },
         FolderLock::Reason::NotAFile,
         " is not a regular file. Remove it, then start the program again."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        TempFolder elsewhere;
        const fs::path file = folder.path() / kFolderLockFile;
        row.plant(file, elsewhere.path());
        // For the pipe, this call also has to return without waiting for another process to open
        // the other end.
        const FolderLock lock = lockLeagueFolder(folder.path());
        EXPECT_EQ(lock.state(), FolderLock::State::Unavailable);
        EXPECT_FALSE(lock.held());
        EXPECT_EQ(lock.reason(), row.reason);
        EXPECT_EQ(lock.message(),
                  "The league in \"" + folder.path().string()
                      + "\" was not opened: its lock file \"" + file.string() + "\"" + row.says);
        EXPECT_FALSE(elsewhere.exists("created")) << "the link was followed";
    }
}

// Rights are tried in a child process that, when the tests run as root (who
// may open anything), becomes the user "nobody".
TEST(FolderLock, ALockFileTheUserMayNotOpenInAWritableFolderRefusesTheLeague)
{
    constexpr const char* kNobody = "65534";
    TempFolder folder;
    const fs::path file = folder.path() / kFolderLockFile;
    folder.write(kFolderLockFile, "");
    // The file is closed to everyone while the folder stays open to all, so a refusal can come
    // from the lock file alone.
    fs::permissions(file, fs::perms::none);
    fs::permissions(folder.path(), fs::perms(0777));
    ChildProcess child({"lock-as", kNobody, folder.path().string()});
    ASSERT_TRUE(child.started());
    // The child prints one answer to a line: the state, the number of the reason, the message and
    // whether the folder is writable. The reads below have to keep to that order.
    EXPECT_EQ(child.readLine(), "unavailable");
    EXPECT_EQ(child.readLine(), std::to_string(static_cast<int>(FolderLock::Reason::CannotOpen)));
    EXPECT_EQ(child.readLine(),
              "The league in \"" + folder.path().string() + "\" was not opened: its lock file \""
                  + file.string()
                  + "\" cannot be opened (Permission denied). Make it readable and writable for "
                    "you, or remove it, then start the program again.");
    EXPECT_EQ(child.readLine(), "writable");
    EXPECT_EQ(child.wait(), 0);
}

// A folder the user may not write in opens for viewing: its lock file, when
// there and readable, is locked through a read-only descriptor; without one
// there is nothing to lock and nothing that could be changed.
TEST(FolderLock, AFolderTheUserMayNotWriteOpensForViewing)
{
    constexpr const char* kNobody = "65534";
    struct Row {
        const char* name;
        bool fileThere;
        const char* state;
    };
    const Row rows[] = {
        {"no lock file", false, "viewonly"},
        {"a readable lock file", true, "held"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        if (row.fileThere) {
            folder.write(kFolderLockFile, "");
            fs::permissions(folder.path() / kFolderLockFile, fs::perms(0444));
        }
        // 0555 lets the other user enter and list the folder but not create or remove anything in
        // it.
        fs::permissions(folder.path(), fs::perms(0555));
        ChildProcess child({"lock-as", kNobody, folder.path().string()});
        ASSERT_TRUE(child.started());
        EXPECT_EQ(child.readLine(), row.state);
        EXPECT_EQ(child.readLine(), std::to_string(static_cast<int>(FolderLock::Reason::None)));
        EXPECT_EQ(child.readLine(), "Permission denied");
        EXPECT_EQ(child.readLine(), "read-only");
        EXPECT_EQ(child.wait(), 0);
        // The attempt must leave the folder as it was: where there was no lock file, none may
        // appear.
        EXPECT_EQ(folder.exists(kFolderLockFile), row.fileThere);
        // The destructor of TempFolder adds the owner's permissions too, so the folder can still
        // be removed when an assertion above leaves the test early.
        fs::permissions(folder.path(), fs::perms(0755));
    }
}

// The same through the file layer's seam, as on a read-only disk: the lock
// is still taken where it can be, so a second copy is kept out.
TEST(FolderLock, AReadOnlyFolderStillKeepsASecondCopyOut)
{
    TempFolder folder;
    folder.write(kFolderLockFile, "");
    // A copy of the real calls with one of them replaced: the check for a writable folder fails,
    // while the remaining calls still reach the system. The replacement has to set errno, since -1
    // alone carries no reason and message() is expected to show its text.
    posix::Calls readOnlyDisk = posix::systemCalls();
    readOnlyDisk.writableFolder = [](const char*) {
        errno = EROFS;
        return -1;
    };
    const posix::ScopedCalls scoped(readOnlyDisk);
    const FolderLock lock = lockLeagueFolder(folder.path());
    // The lock is held and the league is read-only at the same time. A caller therefore cannot
    // conclude from held() that saving is possible; it has to ask readOnly() as well.
    EXPECT_TRUE(lock.held());
    EXPECT_TRUE(lock.readOnly());
    EXPECT_TRUE(lock.opensLeague());
    EXPECT_EQ(lock.message(), "Read-only file system");
    ChildProcess other({"hold", folder.path().string()});
    EXPECT_EQ(other.readLine(), "refused");
}

TEST(FolderLock, TwoWritersOnOneTeamFileLoseNoUpdateAndReportNoFalseFailure)
{
    TempFolder folder;
    ASSERT_TRUE(writeTeamRecord(folder.path(), "Bears", TeamRecord{}));
    constexpr int kSaves = 200;
    // The second round starts with the lock file that the first one left behind, so it also shows
    // that the leftover keeps nobody out.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const int before = readTeamRecord(folder.path(), "Bears")->wins;
        // Both children have to be running before either is waited for, or they would work one
        // after the other and never compete for the folder.
        ChildProcess first({"add-wins", folder.path().string(), "Bears", std::to_string(kSaves)});
        ChildProcess second({"add-wins", folder.path().string(), "Bears", std::to_string(kSaves)});
        const int firstCode = first.wait();
        const int secondCode = second.wait();
        // Each copy either did all its saves (0) or was refused (3) and did
        // none; no save reported a failure.
        for (const int code : {firstCode, secondCode})
            EXPECT_TRUE(code == 0 || code == 3) << code;
        // A refused copy adds nothing. Starting from 0 wins, one finished copy gives 200 and two
        // that ran in turn give 400; a lost update would leave fewer.
        const int completed = (firstCode == 0 ? 1 : 0) + (secondCode == 0 ? 1 : 0);
        EXPECT_GE(completed, 1);
        EXPECT_EQ(readTeamRecord(folder.path(), "Bears")->wins, before + completed * kSaves);
        // The lock file stays in the folder between runs, but none of the saves may leave a
        // temporary file.
        EXPECT_EQ(folder.names(), (std::vector<std::string>{kFolderLockFile, "Bears.dat"}));
    }
}

} // namespace
} // namespace tolvane
