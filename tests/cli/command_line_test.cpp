// The scanner as a command-line tool: usage errors, --help and --version, and table output
// that a terminal shows as written.
#include "cli/ProjectFormats.h"
#include "CommandRun.h"
#include "cli/ScanCommand.h"
#include "cli/ScanExitStatus.h"
#include "cli/ScanHelp.h"
#include "cli/TerminalText.h"
#include "cli/TreeFormat.h"
#include "support/ProjectFactory.h"
#include "support/TestFolders.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <sstream>

using testfolders::TempTree;

namespace {

using clitest::CommandResult;
using clitest::run;

QStringList linesOf(const std::string& text) {
    return QString::fromStdString(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST(CommandLine, UsageErrorsExitTwoWithOneLineAndNoOutput) {
    TempTree tree;
    const std::string a = tree.path().toStdString() + "/a", b = tree.path().toStdString() + "/b";
    tree.write("a/package.json", "{}");
    tree.write("b/package.json", "{}");
    const std::string file = tree.write("file.txt", "x").toStdString();
    const std::vector<std::vector<std::string>> bad = {
        {a, "--", b},       {"--", a, b},          {a, b},     {a, "--format", "json", b},
        {"--bogus", a},     {"-x", a},             {a, "--max-depth"}, {"--max-depth", "-1", a},
        {"--max-depth", "ten", a}, {"--format", "xml", a}, {},  {"/nonexistent/folder"},
        {file},             {"--color", "sometimes", a}, {"--attention=yes", a},
    };
    for (const auto& args : bad) {
        std::string shown;
        for (const auto& arg : args) shown += arg + " ";
        const CommandResult r = run(args);
        EXPECT_EQ(r.status, 2) << shown;
        EXPECT_TRUE(r.out.empty()) << shown << r.out;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << shown << r.err;
        EXPECT_EQ(r.err.rfind("codeorchardist-scan: ", 0), 0u) << r.err;
    }
}

TEST(CommandLine, AfterTheSeparatorAFolderMayStartWithADash) {
    TempTree tree;
    tree.write("-odd/package.json", R"({"name":"dashed"})");
    const std::string root = tree.path().toStdString();
    ASSERT_EQ(::chdir(root.c_str()), 0);
    const CommandResult r = run({"--format", "json", "--", "-odd"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"dashed\""), std::string::npos) << r.out;
}

TEST(CommandLine, HelpGivesEveryOptionOneLineAndVersionTheProjectVersion) {
    const CommandResult help = run({"--help"});
    ASSERT_EQ(help.status, 0);
    const QStringList lines = linesOf(help.out);
    for (const ScanOptionHelp& option : scanOptionTable()) {
        const QString name = QString::fromLatin1(option.name);
        const QStringList rows = lines.filter(QRegularExpression("^  " + QRegularExpression::escape(name) + "\\b(?!-)"));
        ASSERT_EQ(rows.size(), 1) << option.name << "\n" << help.out;
        EXPECT_GT(rows.first().size(), name.size() + 10) << "a description follows: " << rows.first().toStdString();
        if (*option.argument) {
            EXPECT_TRUE(rows.first().contains(name + " " + option.argument));
        }
    }
    for (const QString& line : lines) EXPECT_LE(line.size(), 80) << line.toStdString();
    EXPECT_TRUE(help.out.find("table, json, tree, graph") != std::string::npos) << help.out;
    const size_t statuses = help.out.find("\nExit status:\n");
    ASSERT_NE(statuses, std::string::npos) << help.out;
    for (const scanexit::StatusHelp& s : scanexit::statusTable())
        EXPECT_NE(help.out.find("\n  " + std::to_string(s.status) + " ", statuses), std::string::npos) << s.status;
    EXPECT_EQ(run({"-h"}).out, help.out);

    const CommandResult version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("codeorchardist-scan ") + CODEORCHARDIST_TEST_VERSION + "\n");
}

Project oddProject(const QByteArray& path, const QString& name, const QString& branch) {
    Project p = testprojects::projectAt(path);
    p.name = name;
    p.gitBranch = branch;
    p.hasGit = true;
    return p;
}

TEST(CommandLine, TableColumnsLineUpOnDisplayWidth) {
    const QList<Project> projects = {
        oddProject("/r/a", QString::fromUtf8("\u65e5\u672c\u8a9e\u30d7\u30ed"), "main"),
        oddProject("/r/b", QString::fromUtf8("cafe\u0301"), QString::fromUtf8("\u529f\u80fd")),
        oddProject("/r/c", QStringLiteral("plain-name"), "dev"),
        oddProject("/r/d", QString::fromUtf8("\U0001F680rocket"), "main"),
    };
    std::ostringstream out;
    writeProjectTable(projects, "/r", out);
    const QStringList lines = linesOf(out.str());
    ASSERT_EQ(lines.size(), 5);
    // The display column where KIND and PATH begin is the same on every line.
    const auto columnOf = [](const QString& line, const QString& needle) {
        return terminaltext::displayWidth(line.left(line.indexOf(needle)));
    };
    const int kind = columnOf(lines[0], "KIND"), path = columnOf(lines[0], "PATH");
    for (qsizetype i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(columnOf(lines[i], "Node.js"), kind) << lines[i].toStdString();
        EXPECT_EQ(columnOf(lines[i], "/r/"), path) << lines[i].toStdString();
    }
}

TEST(CommandLine, NoControlCharacterReachesTheTerminalAndSecretsStayOut) {
    Project p = oddProject("/r/x\x1b[2Jy", QStringLiteral("evil\x1b]0;title\x07"), QString(QChar(0x9b)) + "1m");
    p.version = QStringLiteral("1.0\r\n");
    p.remotes = {GitRemote{QUuid::createUuid(), "origin", "https://alice:ghp_s3cret@example.com/x\x1b[31m.git"}};
    const QList<Project> projects = {p};
    const auto raw = [](const std::string& text) {
        for (const char c : text) {
            const auto u = static_cast<unsigned char>(c);
            if ((u < 0x20 && c != '\n') || u == 0x7f) return true;
        }
        return text.find("\xc2\x9b") != std::string::npos;
    };
    std::ostringstream table, fitted, tree, json;
    writeProjectTable(projects, "/r", table);
    writeProjectTable(projects, fitted, TableOptions{false, false, 40});
    writeProjectTree(projects, "/r", tree);
    writeProjectJson(projects, "/r", json);
    for (const std::string& text : {table.str(), fitted.str(), tree.str(), json.str()}) EXPECT_FALSE(raw(text)) << text;
    EXPECT_NE(table.str().find("evil\\x1b]0;title\\x07"), std::string::npos) << table.str();
    EXPECT_EQ(json.str().find("s3cret"), std::string::npos) << json.str();
    const QJsonArray parsed = QJsonDocument::fromJson(QByteArray::fromStdString(json.str())).array();
    EXPECT_EQ(parsed[0].toObject()["remotes"].toArray()[0].toObject()["url"].toString(),
              QStringLiteral("https://alice@example.com/x\x1b[31m.git"))
        << "JSON keeps the text exact, escaped by JSON's own rules";
}

TEST(CommandLine, TheTableIsFittedOnlyWhenStandardOutputIsATerminal) {
    TempTree tree;
    tree.write(QByteArray("deep/").repeated(40) + "app/package.json", "{}");
    const std::vector<std::string> args = {"--max-depth", "50", tree.path().toStdString()};
    const QStringList lines = linesOf(run(args, TerminalStreams{true, false, 80}).out);
    ASSERT_EQ(lines.size(), 2);
    for (const QString& line : lines) EXPECT_LE(terminaltext::displayWidth(line), 80) << line.toStdString();
    EXPECT_NE(run(args).out.find(QByteArray("deep/").repeated(40).toStdString()), std::string::npos);
}

} // namespace
