// Answers a real modal dialog: once a modal widget of class T is up, runs Act on it.
#pragma once

#include <functional>
#include <string>

#include <QWidget>

void WhenModal(std::function<bool(QWidget*)> Matches, std::function<void(QWidget*)> Act);

template <class T>
void AnswerModal(std::function<void(T*)> Act) {
  WhenModal([](QWidget* W) { return qobject_cast<T*>(W) != nullptr; },
            [Act](QWidget* W) { Act(qobject_cast<T*>(W)); });
}

// Answers the real folder browser once it is up and the active window, as a person chooses
// Folder there: shown in the browser, then its Choose button. Active tells whether it became
// the active window.
void ChooseInFolderBrowser(const std::string& Folder, bool& Active);
