#!/usr/bin/python3
# What an assistive tool other than the screen reader does, a switch access
# tool say: it finds an element of a program by its role and name and runs
# one of the element's actions, through the accessibility bus alone.
#
#   assistive-action.py PROGRAM ROLE NAME ACTION
#
# Exits 0 once the action ran, 1 when there is no such element or action.

import sys

import pyatspi


def find(node, role, name, depth=0):
    if depth > 40 or node is None:
        return None
    try:
        if node.getRoleName() == role and node.name == name \
                and node.getState().contains(pyatspi.STATE_SHOWING):
            return node
        children = list(node)
    except Exception:
        return None
    for child in children:
        found = find(child, role, name, depth + 1)
        if found is not None:
            return found
    return None


def main():
    program, role, name, action = sys.argv[1:5]
    for application in pyatspi.Registry.getDesktop(0):
        if application is None or application.name != program:
            continue
        element = find(application, role, name)
        if element is None:
            continue
        actions = element.queryAction()
        for index in range(actions.nActions):
            # Toolkits differ in how they write the names ("toggle", "Toggle").
            if actions.getName(index).lower() == action.lower():
                return 0 if actions.doAction(index) else 1
    return 1


sys.exit(main())
