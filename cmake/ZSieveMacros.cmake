# The gettext domain of every text the libraries, their tests and tools translate.
set(ZSIEVE_TRANSLATION_DOMAIN "libzsieve6")

# Compiles target's sources with the project's translation domain.
function(zsieve_set_translation_domain target)
    target_compile_definitions(${target} PRIVATE TRANSLATION_DOMAIN="${ZSIEVE_TRANSLATION_DOMAIN}")
endfunction()

# zsieve_add_library(<target>
#     OUTPUT_NAME <name>          file name without "lib", e.g. zmanagesieve
#     EXPORT_NAME <PREFIX>        prefix of the export macros, e.g. ZMANAGESIEVE
#     INCLUDE_SUBDIR <dir>        where the public headers are installed below include/ZSieve
#     SOURCES ...                 sources of the library
#     PUBLIC_HEADERS ...          headers installed for hosts
# )
# Creates a shared library with an export header <output_name>_export.h that defines
# <PREFIX>_EXPORT, and <PREFIX>_TESTS_EXPORT which exports internal classes only in test builds.
function(zsieve_add_library target)
    cmake_parse_arguments(ARG "" "OUTPUT_NAME;EXPORT_NAME;INCLUDE_SUBDIR" "SOURCES;PUBLIC_HEADERS" ${ARGN})
    add_library(${target} SHARED ${ARG_SOURCES})
    add_library(ZSieve::${target} ALIAS ${target})
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME ${ARG_OUTPUT_NAME}
        VERSION ${PROJECT_VERSION}
        SOVERSION ${PROJECT_VERSION_MAJOR}
        EXPORT_NAME ${target})

    if(ZSIEVE_BUILD_TESTS)
        set(tests_export "#define ${ARG_EXPORT_NAME}_TESTS_EXPORT ${ARG_EXPORT_NAME}_EXPORT\n")
    else()
        set(tests_export "#define ${ARG_EXPORT_NAME}_TESTS_EXPORT\n")
    endif()
    set(export_file ${CMAKE_CURRENT_BINARY_DIR}/${ARG_OUTPUT_NAME}_export.h)
    generate_export_header(${target}
        BASE_NAME ${ARG_EXPORT_NAME}
        EXPORT_FILE_NAME ${export_file}
        CUSTOM_CONTENT_FROM_VARIABLE tests_export)

    zsieve_set_translation_domain(${target})
    target_include_directories(${target}
        PUBLIC
            $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}>
            $<BUILD_INTERFACE:${CMAKE_CURRENT_BINARY_DIR}>
            $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/ZSieve/${ARG_INCLUDE_SUBDIR}>)

    set_target_properties(${target} PROPERTIES ZSIEVE_INCLUDE_SUBDIR ${ARG_INCLUDE_SUBDIR})

    install(TARGETS ${target} EXPORT ZSieveTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
    install(FILES ${ARG_PUBLIC_HEADERS} ${export_file}
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ZSieve/${ARG_INCLUDE_SUBDIR})
endfunction()

# zsieve_add_sources(<target> [SOURCES ...] [PUBLIC_HEADERS ...])
# Adds the sources of one folder (core/parsing/, managesieve/, ...) to a library made by
# zsieve_add_library: the folder becomes an include directory and its public headers are
# installed beside the library's others.
function(zsieve_add_sources target)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_HEADERS" ${ARGN})
    target_sources(${target} PRIVATE ${ARG_SOURCES})
    # AUTOMOC reruns when a list file of the target's own folder changes, not one of a
    # subfolder: without this, a class added here was not moc'ed in an existing build folder
    # (a "vtable" link error) until the target's autogen timestamp was removed.
    get_target_property(target_folder ${target} SOURCE_DIR)
    get_property(depends DIRECTORY ${target_folder} PROPERTY CMAKE_CONFIGURE_DEPENDS)
    if(NOT CMAKE_CURRENT_LIST_FILE IN_LIST depends)
        set_property(DIRECTORY ${target_folder} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_FILE})
    endif()
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}>)
    get_target_property(subdir ${target} ZSIEVE_INCLUDE_SUBDIR)
    if(ARG_PUBLIC_HEADERS)
        install(FILES ${ARG_PUBLIC_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ZSieve/${subdir})
    endif()
endfunction()

# zsieve_add_test(<name> SOURCES ... [LIBRARIES ...] [LABELS ...] [TIMEOUT <s>])
# One QtTest executable registered with CTest. Every test runs offscreen, and
# its own main() gives it a private home (see tests/support/ztestmain.h).
# Labels and time-out not given here come from the folder: a CMakeLists.txt whose tests all
# start a server or use the bus says so once with set(ZSIEVE_TEST_LABELS ...) and
# set(ZSIEVE_TEST_TIMEOUT ...); subfolders inherit both. The time-out is 300 s otherwise.
# Each test also carries the label of its area, the folder below tests/ (core, managesieve, ui, ...).
function(zsieve_add_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBRARIES;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test zsievetestsupport ${ARG_LIBRARIES})
    zsieve_set_translation_domain(${name})
    add_test(NAME ${name} COMMAND ${name})
    if(NOT ARG_LABELS)
        set(ARG_LABELS ${ZSIEVE_TEST_LABELS})
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT ${ZSIEVE_TEST_TIMEOUT})
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX REPLACE "/.*" "" area "${folder}")
    if(area AND NOT area MATCHES "^\\.\\.")
        list(APPEND ARG_LABELS ${area})
    endif()
    set_tests_properties(${name} PROPERTIES
        TIMEOUT ${ARG_TIMEOUT}
        LABELS "${ARG_LABELS}"
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZSIEVE_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# zsieve_add_fuzzer(<name> SOURCES ... [LIBRARIES ...] [SEEDS <dir>] [SECONDS <n>])
# A libFuzzer target (only with ZSIEVE_BUILD_FUZZERS). Its CTest test replays the seed
# corpus and then fuzzes for a bounded time; a crash, leak or sanitizer report fails it.
function(zsieve_add_fuzzer name)
    if(NOT ZSIEVE_BUILD_FUZZERS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "SEEDS;SECONDS" "SOURCES;LIBRARIES" ${ARGN})
    if(NOT ARG_SECONDS)
        set(ARG_SECONDS 30)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    zsieve_set_translation_domain(${name})
    set(scratch ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
    # The first directory receives what the run finds; the seeds are only read.
    add_test(NAME ${name}
        COMMAND sh -c "rm -rf '${scratch}' && mkdir -p '${scratch}' && exec \"$0\" -max_total_time=${ARG_SECONDS} -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 '${scratch}' '${ARG_SEEDS}'" $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES TIMEOUT 600 LABELS fuzz)
endfunction()
