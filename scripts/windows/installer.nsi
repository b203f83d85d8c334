; The Windows installer, in Russian, for the current user without
; administrator rights. scripts/windows/installer.sh makes it with Debian's
; makensis and hands it, in the folder GENERATED:
;   identity.nsh         the program's name, version, publisher and files
;                        as the program itself has them, the uninstaller's
;                        name and the installer's own files (!defines)
;   files-install.nsh    the package's files, folder by folder
;   files-uninstall.nsh  the same files and their folders, to remove
;   files-check.nsh      the same files, to see whether any is in use
; so that the files installed and those removed come from one list, made
; from the package folder that the zip holds.

Unicode true
Target amd64-unicode
ManifestDPIAware true
; The user's own programs folder needs no administrator, and the program's
; folder stays writable for the update check's files.
RequestExecutionLevel user
SetCompressor /SOLID ${COMPRESSOR}

!include "${GENERATED}/identity.nsh"
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP_KEY}"
; Given to an older version's uninstaller when a new version replaces it:
; the user's settings stay.
!define KEEP_SETTINGS_OPTION "/KEEPSETTINGS"

Name "${APP_NAME}"
OutFile "${OUT_FILE}"
InstallDir "$LOCALAPPDATA\Programs\${APP_KEY}"
; An installed version's folder is offered again.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${APP_NAME} ${DISPLAY_VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=0 "ProductName" "${APP_NAME}"
VIAddVersionKey /LANG=0 "ProductVersion" "${DISPLAY_VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${FILE_VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Установка ${APP_NAME}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "GNU GPL 3.0 или более поздняя"

!define MUI_ICON "${ICON_FILE}"
!define MUI_UNICON "${ICON_FILE}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${SIDE_BITMAP}"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${SIDE_BITMAP}"
!define MUI_ABORTWARNING

!define MUI_WELCOMEPAGE_TEXT "Программа установит ${APP_NAME} ${DISPLAY_VERSION} для вас, без прав администратора.$\r$\n$\r$\nЕсли программа запущена, закройте её перед установкой.$\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_WELCOME
; The licence governs copying and changing the program; nobody has to accept
; it to install or use the program, so the page only shows it.
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Программа распространяется на условиях GNU GPL версии 3 или более поздней. Принимать их для установки и работы с программой не требуется."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!define MUI_PAGE_HEADER_TEXT "Лицензия"
!define MUI_PAGE_HEADER_SUBTEXT "Условия, на которых распространяется $(^NameDA)."
!insertmacro MUI_PAGE_LICENSE "${LICENSE_FILE}"
!define MUI_DIRECTORYPAGE_TEXT_TOP "Программа будет установлена в указанную папку. Чтобы установить её в другую папку, нажмите «Обзор» и выберите её. В папке программы сохраняются файлы проверки обновлений и скачанные обновления, поэтому она должна быть доступна вам для записи.$\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_DIRECTORY
; The parts' names in a list as wide as the page, their descriptions below.
!define MUI_COMPONENTSPAGE_SMALLDESC
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Запустить ${APP_NAME}"
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgram
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Russian"

; $R0 <- the first of the program's files that a running program holds in
; the folder $INSTDIR, or "" when none is. A file that a program runs or
; has loaded cannot be opened for writing.
!macro ProgramFileCheck File
    ${If} $R0 == ""
    ${AndIf} ${FileExists} "${File}"
        ClearErrors
        FileOpen $R1 "${File}" a
        ${If} ${Errors}
            StrCpy $R0 "${File}"
        ${Else}
            FileClose $R1
        ${EndIf}
    ${EndIf}
!macroend

; Stops the installation or the removal while the program runs from
; $INSTDIR, until the user closes it; silently, it stops at once.
!macro DefineRefuseWhileRunning Prefix Doing Work Stopped
    Function ${Prefix}RefuseWhileRunning
        Push $R0
        Push $R1
        look:
        StrCpy $R0 ""
        !include "${GENERATED}/files-check.nsh"
        ${If} $R0 != ""
            DetailPrint "Файл используется: $R0"
            MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${APP_NAME} запущена из папки $INSTDIR (занят файл $R0). ${Doing}, пока она работает, нельзя.$\r$\n$\r$\nЗакройте программу и нажмите «Повтор» или нажмите «Отмена», чтобы прервать ${Work}." /SD IDCANCEL IDRETRY look
            Abort "${Stopped}: программа запущена."
        ${EndIf}
        Pop $R1
        Pop $R0
    FunctionEnd
!macroend
!insertmacro DefineRefuseWhileRunning "" "Заменить её файлы" "установку" "Установка прервана"
!insertmacro DefineRefuseWhileRunning "un." "Удалить её" "удаление" "Удаление прервано"

; A version installed before, in this folder or another, is removed by its
; own uninstaller, which knows its files; the user's files and settings stay.
; Only the uninstaller that this program's entry names is run.
Function RemoveInstalledVersion
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "UninstallString"
    ${If} $0 == ""
    ${OrIf} $1 != '"$0\${UNINSTALLER}"'
    ${OrIfNot} ${FileExists} "$0\${UNINSTALLER}"
        Return
    ${EndIf}
    DetailPrint "Удаление установленной версии из $0"
    ClearErrors
    ; _?= runs it where it is, so that the installer can wait for it.
    ExecWait '"$0\${UNINSTALLER}" /S ${KEEP_SETTINGS_OPTION} _?=$0' $2
    ${If} ${Errors}
    ${OrIf} $2 != 0
        Abort "Не удалось удалить установленную версию из $0 (код $2)."
    ${EndIf}
    Delete "$0\${UNINSTALLER}"
    RMDir "$0"
FunctionEnd

Function StartProgram
    SetOutPath "$INSTDIR"
    Exec '"$INSTDIR\${APP_EXE}"'
FunctionEnd

Section "Программа" ProgramSection
    SectionIn RO
    Call RefuseWhileRunning
    Call RemoveInstalledVersion
    !include "${GENERATED}/files-install.nsh"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"

    ; The shortcuts start the program in its own folder.
    SetOutPath "$INSTDIR"
    CreateShortcut "$SMPROGRAMS\${APP_NAME}.lnk" "$INSTDIR\${APP_EXE}" "" \
        "$INSTDIR\${APP_EXE}" 0 SW_SHOWNORMAL "" "${APP_COMMENT}"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APP_NAME}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${DISPLAY_VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${APP_EXE},0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ; In KiB: the package's files and the uninstaller.
    FileOpen $0 "$INSTDIR\${UNINSTALLER}" r
    FileSeek $0 0 END $1
    FileClose $0
    IntOp $1 $1 + 1023
    IntOp $1 $1 / 1024
    IntOp $1 $1 + ${PACKAGE_KIB}
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $1
SectionEnd

Section "Ярлык на рабочем столе" DesktopSection
    SetOutPath "$INSTDIR"
    CreateShortcut "$DESKTOP\${APP_NAME}.lnk" "$INSTDIR\${APP_EXE}" "" \
        "$INSTDIR\${APP_EXE}" 0 SW_SHOWNORMAL "" "${APP_COMMENT}"
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${ProgramSection} "Программа, её инструменты для командной строки и ярлык в меню «Пуск»."
    !insertmacro MUI_DESCRIPTION_TEXT ${DesktopSection} "Ярлык программы на рабочем столе."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; Removes exactly the package's files, the uninstaller, the check file the
; program fetches into its folder, the shortcuts and the entry; the folder
; itself only when nothing else is left in it.
Section "Uninstall"
    Call un.RefuseWhileRunning
    !include "${GENERATED}/files-uninstall.nsh"
    Delete "$INSTDIR\${CHECK_FILE}"
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"

    Delete "$SMPROGRAMS\${APP_NAME}.lnk"
    Delete "$DESKTOP\${APP_NAME}.lnk"
    ; The entry only where it names this folder: another install has its own.
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ${EndIf}

    ; The user's settings and the check file where the program keeps them
    ; outside its folder, unless a new version takes over.
    ${GetParameters} $1
    ClearErrors
    ${GetOptions} $1 "${KEEP_SETTINGS_OPTION}" $2
    ${If} ${Errors}
        Delete "$LOCALAPPDATA\${SETTINGS_FILE}"
        Delete "$LOCALAPPDATA\${APP_KEY}\cache\${CHECK_FILE}"
        RMDir "$LOCALAPPDATA\${APP_KEY}\cache"
        RMDir "$LOCALAPPDATA\${APP_KEY}"
    ${EndIf}
SectionEnd
