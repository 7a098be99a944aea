import { adminEditorMatcher } from '../shared/admin-editor-matcher';

/** content/new and content/edit/:postId under administration, as one route. */
export const postEditorMatcher = adminEditorMatcher('content', 'postId');
