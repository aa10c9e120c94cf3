// The main window's side of the file commands: the Qt questions and file
// dialogs, and the whole-experiment work done with the frame loop stopped.
#pragma once

#include "app/core/file_commands.h"

#include <QString>

class QWidget;

namespace ampera {

class CMainDlg;

// "实验文件(*.vtx)|*.vtx|" (description and pattern pairs) as a Qt name
// filter. The pattern of each pair is what the dialog matches, so a
// description whose brackets name the pattern in another case still shows
// the files.
QString QtNameFilter(const std::string& filter);

// The folder a dialog opens in: `folder` when it is one, else the user's
// documents folder, else the home folder.
QString DialogStartFolder(const std::string& folder);

class CQtFileDialogs : public IFileDialogs {
  public:
    explicit CQtFileDialogs(QWidget* parent) : m_parent(parent) {}

    SaveAnswer AskSave(const std::string& question, const std::string& caption) override;
    std::optional<std::string> SaveDialog(const std::string& title, const std::string& filter,
                                          const std::string& initialName, const std::string& folder) override;
    std::optional<std::string> OpenDialog(const std::string& title, const std::string& filter,
                                          const std::string& folder) override;
    void ShowError(const std::string& text) override;
    bool AskYesNo(const std::string& question, const std::string& caption) override;

  private:
    QWidget* m_parent;
};

class CMainFileWork : public IFileWork {
  public:
    explicit CMainFileWork(CMainDlg& window) : m_window(window) {}

    void StopLoop() override;
    void StartLoop() override;
    bool Save(const std::string& path, std::string& error) override;
    bool Load(const std::string& path, std::string& error) override;
    void Clear() override;
    void ClearHistories() override;
    void ResetScroll() override;
    void ClearContext() override;
    bool Modified() override;
    void MarkSaved(bool saved) override;
    void SetTitle(const std::string& title) override;

  private:
    CMainDlg& m_window;
};

} // namespace ampera
