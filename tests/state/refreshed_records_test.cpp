#include "state/ActionMessages.h"
#include "state/FolderBookmark.h"
#include "StateTestSupport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <unistd.h>

using statetest::idText;

namespace {

// Selection and filter matches across refreshes, and the notices of the project actions.
class RefreshedRecords : public statetest::ViewModelTest {};

// The tree and graph keep the records of the last full scan; their ids must still select and
// match the records that refreshes put in their place.
TEST_F(RefreshedRecords, OldIdsOfRefreshedRecordsSelectAndMatchTheirReplacement) {
    tree.write("app/package.json", "{}");
    tree.write("lib/package.json", "{}");
    auto model = harness.makeViewModel();
    choose(*model, tree.path());
    const Project scanned = named(*model, "lib");
    const QString scannedId = idText(scanned);
    model->selectProject(idText(named(*model, "app")));

    refresh(*model, scannedId);
    const Project first = named(*model, "lib");
    ASSERT_NE(first.id, scanned.id);
    refresh(*model, idText(first));
    const Project second = named(*model, "lib");
    ASSERT_NE(second.id, first.id);

    // Selecting by the scan's id, two refreshes later, selects the current record.
    model->selectProject(scannedId);
    EXPECT_EQ(model->selectedProjectRecord(), second);
    EXPECT_EQ(model->projectById(scannedId).value("id").toString(), idText(second));
    EXPECT_TRUE(model->matchesFilters(scannedId));

    // A new full scan drops the old links: the scan's id is then unknown.
    QSignalSpy finished(model.get(), &ProjectsViewModel::scanFinished);
    model->scanProjects();
    ASSERT_TRUE(finished.wait(kWait));
    model->selectProject(idText(named(*model, "app")));
    model->selectProject(scannedId);
    EXPECT_EQ(model->selectedProjectRecord()->name, QStringLiteral("app"));
    EXPECT_FALSE(model->matchesFilters(scannedId));
}

TEST_F(RefreshedRecords, MatchesFollowSearchAndKindFilterWithACountText) {
    tree.write("flask-app/pyproject.toml", "[project]\nname = \"flask-app\"\n");
    tree.write("flask-ext/pyproject.toml", "[project]\nname = \"flask-ext\"\n");
    tree.write("web/package.json", "{}");
    auto model = harness.makeViewModel();
    choose(*model, tree.path());
    QSignalSpy changed(model.get(), &ProjectsViewModel::filterStateChanged);
    const QString web = idText(named(*model, "web"));
    const QString flask = idText(named(*model, "flask-app"));

    EXPECT_FALSE(model->filterActive());
    EXPECT_EQ(model->matchSummary(), QString());
    EXPECT_TRUE(model->matchesFilters(web));

    model->setSearchText(QStringLiteral("FLASK"));
    EXPECT_TRUE(model->filterActive());
    EXPECT_EQ(model->matchSummary(), QStringLiteral("2 of 3 shown"));
    EXPECT_TRUE(model->matchesFilters(flask));
    EXPECT_FALSE(model->matchesFilters(web));
    EXPECT_GT(changed.count(), 0);

    model->setSearchText(QString());
    model->setSelectedTypeFilterText(QStringLiteral("Node.js"));
    EXPECT_EQ(model->matchSummary(), QStringLiteral("1 of 3 shown"));
    EXPECT_TRUE(model->matchesFilters(web));
    EXPECT_FALSE(model->matchesFilters(flask));

    model->setSelectedTypeFilterText(QString());
    EXPECT_EQ(model->matchSummary(), QString());
    EXPECT_FALSE(model->matchesFilters(QStringLiteral("not an id")));
    EXPECT_FALSE(model->matchesFilters(QUuid::createUuid().toString()));
}

TEST_F(RefreshedRecords, CopyLeavesSecretsOutAndConfirms) {
    auto model = harness.makeViewModel();
    QSignalSpy feedback(model.get(), &ProjectsViewModel::actionFeedback);

    model->copyRemoteURL(QStringLiteral("https://example.com/me/app.git"));
    EXPECT_EQ(harness.clipboard->text, QStringLiteral("https://example.com/me/app.git"));
    ASSERT_EQ(feedback.count(), 1);
    EXPECT_EQ(feedback.at(0).at(0).toString(), QStringLiteral("Copied"));

    model->copyRemoteURL(QStringLiteral("https://me:s3cret@example.com/me/app.git"));
    EXPECT_FALSE(harness.clipboard->text.contains(QStringLiteral("s3cret")));
    EXPECT_TRUE(harness.clipboard->text.contains(QStringLiteral("example.com/me/app.git")));
    ASSERT_EQ(feedback.count(), 2);
    const QString message = feedback.at(1).at(0).toString();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Copied")));
    EXPECT_NE(message, QStringLiteral("Copied"));
    EXPECT_FALSE(message.contains(QStringLiteral("s3cret")));
}

TEST_F(RefreshedRecords, TerminalFailureNamesWhatWasTried) {
    tree.write("app/package.json", "{}");
    auto model = harness.makeViewModel();
    choose(*model, tree.path());
    QSignalSpy feedback(model.get(), &ProjectsViewModel::actionFeedback);

    model->openInTerminal(model->selectedProjectId());
    EXPECT_EQ(feedback.count(), 0);

    harness.terminal->starts = false;
    harness.terminal->tried = {"my-term", "x-terminal-emulator", "konsole"};
    model->openInTerminal(model->selectedProjectId());
    ASSERT_EQ(feedback.count(), 1);
    const QString message = feedback.at(0).at(0).toString();
    EXPECT_TRUE(message.contains(QStringLiteral("my-term, x-terminal-emulator, konsole"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("$TERMINAL")));

    // A huge TERMINAL value and a long list stay a short message.
    const QStringList many = {QString(5000, QLatin1Char('t')), "a", "b", "c", "d", "e", "f", "g", "h", "i"};
    const QString longMessage = terminalFailureMessage(many);
    EXPECT_LT(longMessage.size(), 400);
    EXPECT_TRUE(longMessage.contains(QStringLiteral(", h, i."))) << "every program named, none left as \"more\"";
}

TEST_F(RefreshedRecords, AStoredFolderThatIsGoneIsNamed) {
    const QByteArray gone = tree.mkdir("gone away");
    harness.settings->setValue(ProjectsViewModel::scanPathKey(), *folderbookmark::create(gone));
    ASSERT_EQ(::rmdir(gone.constData()), 0);
    {
        auto model = harness.makeViewModel();
        EXPECT_FALSE(model->hasScanPath());
        EXPECT_EQ(model->missingFolder(), QString::fromUtf8(gone));
        // The bookmark is kept for a folder that comes back.
        EXPECT_TRUE(harness.settings->contains(ProjectsViewModel::scanPathKey()));

        // Choosing a folder ends the notice.
        QSignalSpy missing(model.get(), &ProjectsViewModel::missingFolderChanged);
        choose(*model, tree.path());
        EXPECT_EQ(model->missingFolder(), QString());
        EXPECT_EQ(missing.count(), 1);
    }
    // A folder that is there gives no notice.
    auto model = harness.makeViewModel();
    EXPECT_EQ(model->missingFolder(), QString());
    EXPECT_TRUE(model->hasScanPath());
    EXPECT_TRUE(missingFolderMessage(QStringLiteral("~/code")).contains(QStringLiteral("~/code")));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
