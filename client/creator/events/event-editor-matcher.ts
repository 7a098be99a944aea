import { adminEditorMatcher } from '../shared/admin-editor-matcher';

/** events/new and events/edit/:eventId under administration, as one route. */
export const eventEditorMatcher = adminEditorMatcher('events', 'eventId');
