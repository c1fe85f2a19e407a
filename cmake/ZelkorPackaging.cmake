# Debian packages of the installed tree, built by `make package` (CPack) under the prefix /usr:
#   zelkor      the host, the library, the picture tool, the example modules, the help file and
#               the installation's settings;
#   zelkor-dev  what module authors build against: headers, the library's link name, the CMake
#               package, the pkg-config file and the resource compiler.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelkor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Zelkor System Services developers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# Debug information stays in the build tree.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME zelkor)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION electronics)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "modular desktop tool for electronic design
Zelkor System Services, the application framework, with its host program and example
Vezo Modules. The host loads the modules of /usr/lib/zelkor/modules and keeps each
user's settings and state in ~/.config/zelkor.")
# The Qt 6 libraries the framework links, and the platform plug-ins that Qt needs to show
# anything, on a desktop or offscreen.
set(qt_version "${Qt6_VERSION_MAJOR}.${Qt6_VERSION_MINOR}")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS
    "libc6, libstdc++6, libgcc-s1, libqt6core6 (>= ${qt_version}), libqt6gui6 (>= ${qt_version}), libqt6widgets6 (>= ${qt_version}), libqt6printsupport6 (>= ${qt_version}), qt6-qpa-plugins (>= ${qt_version})")
# The file opener for the help file; fonts for the offscreen platform.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "xdg-utils, fonts-dejavu-core")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME zelkor-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEV_DESCRIPTION "development files for Zelkor's Vezo Modules
Headers, the CMake package (find_package(Zelkor)), the pkg-config file (zelkor) and
zkrc, the resource compiler, for building modules for the Zelkor design tool.")
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "zelkor (= ${PROJECT_VERSION}-1)")

include(CPack)
